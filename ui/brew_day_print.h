// The brew-day sheet on paper and in a PDF, from what the windows hold: the main window's
// inputs, and the Mash Schedule's and the Water Chemistry's where they have been opened (else
// their defaults). One painter for both, writing the sheet's lines as hopvale-calc sheet prints
// them.
#pragma once

#include <QString>

#include "brewday/brew_day_sheet.h"

class QPagedPaintDevice;
class QWidget;

namespace hopvale {

class TWaterUsageForm;

// The sheet's inputs as the windows hold them now, in the units the main window shows.
brewday::SheetInputs SheetInputsOf(const TWaterUsageForm& form);

// Paints the sheet on one page of device (A4 or Letter as the locale has it), in a fixed-width
// font so that its columns stand as in the plain text. False when the device cannot be painted
// on (a file that cannot be written).
bool PaintSheet(QPagedPaintDevice& device, const brewday::Sheet& sheet);

// Writes the sheet as a one-page PDF at path; false when the file cannot be written.
bool SaveSheetPdf(const brewday::Sheet& sheet, const QString& path);

// The Print dialog, then the sheet on the printer chosen. Never fails.
void PrintSheet(QWidget* parent, const brewday::Sheet& sheet);

// The context menu's Print Brew-Day Sheet… (Ctrl+P) and Save Brew-Day Sheet as PDF…. Never
// fails.
void AddSheetEntries(TWaterUsageForm& form);

}  // namespace hopvale
