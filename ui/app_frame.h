// The frame around the main window: start, the guards, and the orderly end.
#pragma once

#include <functional>

class QWidget;

namespace hopvale {

class TWaterUsageForm;

// Builds the main window (hidden), owned by owner when one is given (the program's owner window,
// see owner_window.h), and runs its OnCreate (FormCreate) under the construction guard: a
// failure is shown in the default error box before the window appears. Needs a QApplication.
TWaterUsageForm* CreateMainWindow(QWidget* owner = nullptr);

// How the program came to its end, which decides where a failure at the end is told.
enum class ProgramEnd {
  kClosed,   // the brewer closed the window: the default error box
  kStopped,  // a termination signal or the session's end: a line on stderr, no one to see a box
};

// Hides the window and runs its OnDestroy (FormDestroy) under the destruction guard while every
// control still holds its text: the program's end up to the storing of the inputs. A failure (the
// inputs could not be stored) is told as end says, and so is an unreadable settings file kept
// aside. Returns whether the inputs were stored.
bool EndMainWindow(TWaterUsageForm* form, ProgramEnd end = ProgramEnd::kClosed);

// EndMainWindow, then destroys the window. Returns what EndMainWindow returned.
bool DestroyMainWindow(TWaterUsageForm* form, ProgramEnd end = ProgramEnd::kClosed);

// The whole program: decimal mark, application, window, message loop, shutdown on close, on
// the session's end (a real log-off, not a checkpoint) and on SIGTERM/SIGHUP/SIGINT. shown,
// when given, is called once the window has been shown (the start-up benchmark uses it).
// Returns the exit code: 0, or 1 when the inputs could not be stored.
int RunProgram(int argc, char** argv, const std::function<void(QWidget&)>& shown = {});

}  // namespace hopvale
