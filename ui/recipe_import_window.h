// Recipe files into the windows: the context menu's Import Recipe… and a file dropped on the main
// window, each showing what the import takes, converts and leaves out before anything changes.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace hopvale {

class TWaterUsageForm;

// How the window asks the brewer: which of several records (an index, or -1 to cancel), and
// whether to take an import whose summary is given. The windows' own are dialogs; tests answer.
struct ImportQuestions {
  std::function<int(const QStringList& records)> choose;
  std::function<bool(const QString& summary)> accept;
  QWidget* parent = nullptr;  // of the box that tells a refusal; null: the main window
};
ImportQuestions DialogQuestions(QWidget* parent);

// Reads the file at path and, once the brewer accepts its summary, puts its figures into the main
// window's inputs, the Mash Schedule's fields and steps and the Water Chemistry's water, salts,
// acids and grist (opening each window when the file has figures for it). A file that cannot be
// read or is refused is told in a box, and nothing changes. Returns whether the import was taken.
// Never raises.
bool ImportRecipe(TWaterUsageForm& form, const QString& path, const ImportQuestions& ask);

// What the three windows hold as a recipe file at path: BeerXML for a name ending in .xml,
// BeerJSON otherwise, in the units the main window shows. False when it cannot be written.
bool ExportRecipe(const TWaterUsageForm& form, const QString& path);

// The menu entries (Import Recipe…, Export Recipe…) and the drop on the main window and on each
// companion (none in a build without recipe files). Never fails.
void AddRecipeEntries(TWaterUsageForm& form);

}  // namespace hopvale
