// The application object: the program's name on the desktop, its icon, and the decimal mark
// kept in step with the system's locale.
#pragma once

#include <QApplication>

namespace hopvale {

// The application title: the caption of every error box and the program's name on the desktop.
inline constexpr char kApplicationTitle[] = "Hopvale";

class HopvaleApplication : public QApplication {
  Q_OBJECT
 public:
  // Creates Qt's application (which also switches the C library to the user's locale; no
  // number conversion of ours depends on that), titled "Hopvale" with the program's icon, in
  // the classic style unless a style Qt has was asked for (-style, QT_STYLE_OVERRIDE), with
  // text that reads in the desktop's palette. The style Qt picked for the desktop is kept for
  // the companion windows.
  HopvaleApplication(int& argc, char** argv);

 private:
  HopvaleApplication(int& argc, char** argv, const QString& askedStyle);

 protected:
  // Re-reads the decimal mark when the system reports a locale change.
  bool event(QEvent* event) override;
};

}  // namespace hopvale
