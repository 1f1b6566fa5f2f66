// The frame around the main window: start, the guards, and the orderly end.
#pragma once

#include <functional>

class QWidget;

namespace hopvale {

class TWaterUsageForm;

// Builds the main window (hidden) and runs FormCreate under the construction guard: a failure
// is shown in the default error box before the window appears. Needs a QApplication.
TWaterUsageForm* CreateMainWindow();

// Hides the window and runs FormDestroy under the destruction guard while every control still
// holds its text: the program's end up to the storing of the inputs.
void EndMainWindow(TWaterUsageForm* form);

// EndMainWindow, then destroys the window.
void DestroyMainWindow(TWaterUsageForm* form);

// The whole program: decimal mark, application, window, message loop, shutdown on close, on
// the session's end and on SIGTERM/SIGHUP/SIGINT. shown, when given, is called once the window
// has been shown (the start-up benchmark uses it). Returns the exit code, 0.
int RunProgram(int argc, char** argv, const std::function<void(QWidget&)>& shown = {});

}  // namespace hopvale
