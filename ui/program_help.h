// The program's own help, inside the program: the user guide, built into the program from docs/
// with its pictures and the pages it links to, in a window of its own; and the About box. No
// browser is needed.
#pragma once

#include <QString>

class QTextBrowser;
class QWidget;

namespace hopvale {

// Shows the user guide in its window "UserGuide", a window of owner's (created the first time,
// brought to the front after), at the top of its section whose anchor is section (see
// guide_section.h), or at its own top when none is given, and returns it. Never fails but for
// std::bad_alloc.
QTextBrowser* ShowUserGuide(QWidget& owner, const QString& section = {});

// What the About box says, as rich text: the program and its version, the licence, and where the
// inputs are kept. Never fails but for std::bad_alloc.
QString AboutText();

// Shows the About box "About Hopvale" over owner; returns when the brewer has closed it.
void ShowAbout(QWidget& owner);

}  // namespace hopvale
