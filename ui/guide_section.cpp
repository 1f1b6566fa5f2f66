#include "ui/guide_section.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <cmath>

namespace hopvale {

QString SectionAnchor(const QString& heading) {
  QString anchor;
  for (const QChar c : heading.trimmed()) {
    if (c.isLetterOrNumber() || c == u'-' || c == u'_') {
      anchor.append(c.toLower());
    } else if (c.isSpace()) {
      anchor.append(u'-');
    }
  }
  return anchor;
}

bool ScrollToSection(QTextBrowser& guide, const QString& anchor) {
  const QTextDocument* document = guide.document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0 || SectionAnchor(block.text()) != anchor) continue;
    // Where the heading lies in the laid-out text, as QTextBrowser places an anchor.
    const QRectF place = document->documentLayout()->blockBoundingRect(block);
    guide.verticalScrollBar()->setValue(static_cast<int>(std::floor(place.top())));
    return true;
  }
  return false;
}

}  // namespace hopvale
