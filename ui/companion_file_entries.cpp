#include "ui/companion_file_entries.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "companion/companion_window.h"
#include "ui/water_usage.h"
#include "ui/window_menu.h"

namespace hopvale {

void AddCompanionFileEntries(TWaterUsageForm& form) {
  TWaterUsageForm* window = &form;
  form.CompanionWindows().OnMade([window](CompanionWindow& companion) {
    std::vector<QAction*> entries;
    for (const QString& name : {kImportRecipeEntry, kPrintSheetEntry, kSaveSheetPdfEntry}) {
      if (auto* entry = window->findChild<QAction*>(name)) entries.push_back(entry);
    }
    if (entries.empty()) return;
    // The fields, so that the Menu key and Shift+F10 open this menu from them as on the main
    // window; a right click on a field keeps the field's own.
    const QList<QLineEdit*> edits = companion.findChildren<QLineEdit*>();
    auto* menu = new WindowMenu(companion, std::vector<QWidget*>(edits.begin(), edits.end()));
    menu->Menu()->setObjectName(QStringLiteral("CompanionMenu"));
    for (QAction* entry : entries) menu->AddShared(entry);
  });
}

}  // namespace hopvale
