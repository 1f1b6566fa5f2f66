#include "ui/companion_entries.h"

#include <QKeySequence>
#include <array>
#include <vector>

#include "chemistry/chemistry_fields.h"
#include "companion/kept_place.h"
#include "companion/mash_schedule_window.h"
#include "companion/water_chemistry_window.h"
#include "mash/mash_fields.h"
#include "ui/water_usage.h"

namespace hopvale {

namespace {

struct CompanionEntry {
  const char* menuText;
  // Ctrl+Shift and a letter: no platform uses these for itself, and the main window's fields
  // take no Ctrl+Shift letter.
  const char* shortcut;
  std::string_view option;
  std::string_view storeKey;  // where it keeps whether it was open at the program's end
  const char* guideSection;   // the anchor of its heading in the user guide, as F1 opens it
  CompanionWindow* (*make)(QWidget* owner);
};

constexpr std::array<CompanionEntry, 2> kCompanions{{
    {"Mash &Schedule\u2026", "Ctrl+Shift+M", "--mash-schedule", mash::kMashStoreKey,
     "the-mash-schedule-window",
     [](QWidget* owner) -> CompanionWindow* { return new MashScheduleWindow(owner); }},
    {"Water &Chemistry\u2026", "Ctrl+Shift+H", "--water-chemistry", chemistry::kChemistryStoreKey,
     "the-water-chemistry-window",
     [](QWidget* owner) -> CompanionWindow* { return new WaterChemistryWindow(owner); }},
}};

}  // namespace

void AddCompanionWindows(TWaterUsageForm& form) {
  for (const CompanionEntry& entry : kCompanions) {
    const std::size_t at =
        form.CompanionWindows().Add(entry.make, QString::fromLatin1(entry.guideSection));
    Companions* companions = &form.CompanionWindows();
    form.Menu().AddEntry(QString::fromUtf8(entry.menuText),
                         QKeySequence(QString::fromLatin1(entry.shortcut)),
                         [companions, at] { companions->Open(at); });
  }
}

void OpenCompanionWindowsAsked(TWaterUsageForm& form, int argc, char** argv) {
  std::vector<std::size_t> asked;
  for (std::size_t at = 0; at < kCompanions.size(); ++at) {
    bool wanted = KeptOpen(kCompanions[at].storeKey);
    for (int i = 1; i < argc && !wanted; ++i) wanted = argv[i] == kCompanions[at].option;
    if (wanted) asked.push_back(at);
  }
  if (asked.empty()) return;
  // Beside the main window once it is in its place in its frame (which may move it onto the
  // screen), and without taking the focus from it: the brewer's first keystroke still replaces
  // the text selected there.
  TWaterUsageForm* main = &form;
  form.WhenPlaced([main, asked] {
    for (const std::size_t at : asked) main->CompanionWindows().Open(at, false);
    main->raise();
    main->activateWindow();
  });
}

bool IsCompanionOption(std::string_view argument) {
  for (const CompanionEntry& entry : kCompanions) {
    if (argument == entry.option) return true;
  }
  return false;
}

}  // namespace hopvale
