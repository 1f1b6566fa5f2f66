#include "ui/app_frame.h"

#include <QEvent>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "calc/decimal_mark.h"
#include "toolkit/guards.h"
#include "toolkit/owner_window.h"
#include "ui/brew_day_print.h"
#include "ui/companion_entries.h"
#include "ui/companion_file_entries.h"
#include "ui/hopvale_application.h"
#include "ui/recipe_import_window.h"
#include "ui/session_end.h"
#include "ui/standard_error.h"
#include "ui/termination_signals.h"
#include "ui/water_usage.h"

namespace hopvale {

namespace {

// Tells whether the brewer closed the main window, or the loop was asked to quit first: the
// session manager's end of the session (Qt turns it into a quit, and only then closes the
// windows). Session checkpoints do neither, so they leave the program running.
class EndWatcher : public QObject {
 public:
  explicit EndWatcher(QWidget& form) : form_(form) { qApp->installEventFilter(this); }
  bool ClosedByBrewer() const { return closedFirst_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit) quitFirst_ = quitFirst_ || !closedFirst_;
    if (event->type() == QEvent::Close && watched == &form_ && !quitFirst_) closedFirst_ = true;
    return false;
  }

 private:
  QWidget& form_;
  bool closedFirst_ = false;
  bool quitFirst_ = false;
};

// As command-line tools write it: the program's name, the message with the box's full stop.
void ToStandardError(std::string_view message) {
  WriteStandardErrorLine(std::string(message) + ".");
}

// The window while the message loop runs. Qt ends the process with exit(1) when it loses the
// display ("The X11 connection broke"), from inside the loop: exit still runs the handlers
// registered with atexit, so the inputs are stored there, while every control still exists.
TWaterUsageForm* formInLoop = nullptr;

void StoreWhenTheDisplayIsLost() {
  TWaterUsageForm* form = std::exchange(formInLoop, nullptr);
  if (form == nullptr) return;
  // Only the save: hiding or destroying windows would talk to the display that is gone.
  if (RunGuarded([form] { form->DoDestroy(); }, &ToStandardError) && form->LastSave().KeptAside()) {
    ToStandardError(form->LastSave().notice);
  }
}

}  // namespace

TWaterUsageForm* CreateMainWindow(QWidget* owner, std::optional<UnitSystem> units) {
  auto* form = new TWaterUsageForm;
  if (owner) OwnMainWindow(*owner, *form);
  if (units) form->StartIn(*units);
  AddCompanionWindows(*form);
  AddRecipeEntries(*form);
  AddSheetEntries(*form);
  AddCompanionFileEntries(*form);
  RunGuarded([form] { form->DoCreate(); });
  // A store that could not be read: the window starts with the defaults, and the brewer learns
  // why before typing anything the close could not store either.
  if (const std::string& unread = form->LastLoad().unread; !unread.empty()) {
    ShowDefaultErrorBox(unread);
  }
  return form;
}

bool EndMainWindow(TWaterUsageForm* form, ProgramEnd end) {
  form->hide();
  const auto tell = end == ProgramEnd::kClosed ? &ShowDefaultErrorBox : &ToStandardError;
  if (!RunGuarded([form] { form->DoDestroy(); }, tell)) return false;
  // An unreadable file kept aside is told like a failure, but the inputs are stored.
  if (form->LastSave().KeptAside()) tell(form->LastSave().notice);
  return true;
}

bool DestroyMainWindow(TWaterUsageForm* form, ProgramEnd end) {
  const bool stored = EndMainWindow(form, end);
  delete form;
  return stored;
}

int RunProgram(int argc, char** argv, const std::function<void(QWidget&)>& shown,
               std::optional<UnitSystem> units) {
  RefreshDecimalMark();
  HopvaleApplication application(argc, argv);
  OutliveSessionManager();
  TerminationSignals terminations;

  // On Windows the program's taskbar entry, titled "Hopvale", before anything can show a box.
  const std::unique_ptr<QWidget> owner = CreateOwnerWindow();
  TWaterUsageForm* form = CreateMainWindow(owner.get(), units);
  EndWatcher watcher(*form);
  if (!terminations.Received()) {
    const SessionEnd sessionEnd([form] { return EndMainWindow(form, ProgramEnd::kStopped); });
    form->show();
    OpenCompanionWindowsAsked(*form, argc, argv);
    if (shown) shown(*form);
    static const bool registered = std::atexit(&StoreWhenTheDisplayIsLost) == 0;
    formInLoop = registered ? form : nullptr;
    QApplication::exec();
    formInLoop = nullptr;
  }
  const bool closed = watcher.ClosedByBrewer() && !terminations.Received();
  const bool stored = DestroyMainWindow(form, closed ? ProgramEnd::kClosed : ProgramEnd::kStopped);
  // Signals from here on find the outcome decided: they change nothing (see
  // ~TerminationSignals).
  return stored ? 0 : 1;
}

}  // namespace hopvale
