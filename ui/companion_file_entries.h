// The main window's entries for recipe files and the brew-day sheet, offered by each companion
// window too: its context menu holds the very entries of the main window (one shortcut each,
// one piece of code), and a file dropped on it is imported as on the main window.
#pragma once

#include <QString>

namespace hopvale {

class TWaterUsageForm;

// The object names of the main window's shared entries, by which the companions find them.
inline const QString kImportRecipeEntry = QStringLiteral("ImportRecipeEntry");
inline const QString kPrintSheetEntry = QStringLiteral("PrintSheetEntry");
inline const QString kSaveSheetPdfEntry = QStringLiteral("SaveSheetPdfEntry");

// Gives each companion, once made, a context menu with the main window's shared entries (those
// the build has). After the entries are added. Never fails.
void AddCompanionFileEntries(TWaterUsageForm& form);

}  // namespace hopvale
