// A section of the user guide by its anchor: the name a web page of the guide gives its heading
// ("## The Mash Schedule window" is "the-mash-schedule-window"), so that one name opens the
// section in the program's help and in a browser.
#pragma once

#include <QString>

class QTextBrowser;

namespace hopvale {

// The anchor of a heading's text: lower case, spaces as '-', other punctuation dropped.
QString SectionAnchor(const QString& heading);

// Scrolls guide so that the heading whose anchor is anchor is at the top of its view; returns
// false, and leaves the view as it is, when the guide has no such heading. Never fails.
bool ScrollToSection(QTextBrowser& guide, const QString& anchor);

}  // namespace hopvale
