// The program's owner window, on Windows: a top-level window titled with the application's
// name that is never seen itself, stands for the program in the taskbar and owns the main window and the error
// box, so that the main window has no taskbar button of its own. Other desktops name the
// program through its desktop entry and window class, and get none.
#pragma once

#include <QWidget>
#include <memory>

namespace hopvale {

// The owner window, shown (invisible, not activated) where the platform has owner windows of
// this kind (Windows); nullptr elsewhere. Needs a QApplication.
std::unique_ptr<QWidget> CreateOwnerWindow();

// The owner window while it exists, else nullptr.
QWidget* ApplicationOwnerWindow();

// Makes owner the owner of mainWindow (before it is first shown): activating the taskbar entry
// activates the main window (or the box in front of it), Close on the entry closes it, closing
// it ends the message loop, and minimising it minimises the program. Never fails.
void OwnMainWindow(QWidget& owner, QWidget& mainWindow);

}  // namespace hopvale
