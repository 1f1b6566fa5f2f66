#include "ui/companion_entries.h"

#include <QKeySequence>
#include <array>

#include "companion/mash_schedule_window.h"
#include "companion/water_chemistry_window.h"
#include "ui/water_usage.h"

namespace hopvale {

namespace {

struct CompanionEntry {
  const char* menuText;
  // Ctrl+Shift and a letter: no platform uses these for itself, and the main window's fields
  // take no Ctrl+Shift letter.
  const char* shortcut;
  std::string_view option;
  CompanionWindow* (*make)(QWidget* owner);
};

constexpr std::array<CompanionEntry, 2> kCompanions{{
    {"Mash &Schedule\u2026", "Ctrl+Shift+M", "--mash-schedule",
     [](QWidget* owner) -> CompanionWindow* { return new MashScheduleWindow(owner); }},
    {"Water &Chemistry\u2026", "Ctrl+Shift+H", "--water-chemistry",
     [](QWidget* owner) -> CompanionWindow* { return new WaterChemistryWindow(owner); }},
}};

}  // namespace

void AddCompanionWindows(TWaterUsageForm& form) {
  for (const CompanionEntry& entry : kCompanions) {
    const std::size_t at = form.CompanionWindows().Add(entry.make);
    Companions* companions = &form.CompanionWindows();
    form.Menu().AddEntry(QString::fromUtf8(entry.menuText),
                         QKeySequence(QString::fromLatin1(entry.shortcut)),
                         [companions, at] { companions->Open(at); });
  }
}

void OpenCompanionWindowsAsked(TWaterUsageForm& form, int argc, char** argv) {
  for (std::size_t at = 0; at < kCompanions.size(); ++at) {
    for (int i = 1; i < argc; ++i) {
      if (argv[i] == kCompanions[at].option) {
        form.CompanionWindows().Open(at);
        break;
      }
    }
  }
}

bool IsCompanionOption(std::string_view argument) {
  for (const CompanionEntry& entry : kCompanions) {
    if (argument == entry.option) return true;
  }
  return false;
}

}  // namespace hopvale
