#include "ui/window_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <functional>

#include "ui/layout_tables.h"

namespace hopvale {

namespace {

constexpr int kSmallestPixels = 7;

// First installed family of the list, else the system's choice for the style.
QString InstalledFamily(const QStringList& wanted, QFont::StyleHint hint) {
  for (const QString& family : wanted) {
    if (QFontDatabase::hasFamily(family)) return family;
  }
  QFont font;
  font.setStyleHint(hint);
  font.setFamilies({});
  return QFontInfo(font).family();
}

QFont FontOf(const QString& family, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

// The largest size from the designed one down whose font passes fits; the smallest tried
// when none does.
QFont LargestFitting(const QString& family, const std::function<bool(const QFont&)>& fits) {
  for (int pixels = kDesignedFontPixels; pixels > kSmallestPixels; --pixels) {
    QFont font = FontOf(family, pixels);
    if (fits(font)) return font;
  }
  return FontOf(family, kSmallestPixels);
}

QString TrimmedRight(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  return text.left(end);
}

}  // namespace

bool CaptionFits(const QFont& font, const QString& caption, QSize box, bool wrap) {
  const QFontMetrics metrics(font);
  const QString text = TrimmedRight(caption);
  const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
  const QRect needed = metrics.boundingRect(QRect(QPoint(0, 0), box), flags, text);
  return needed.width() <= box.width() && needed.height() <= box.height() &&
         metrics.height() <= kLabelTextHeight;
}

QFont WindowFont() {
  const auto captionsFit = [](const QFont& font) {
    for (const ControlLayout& row : WindowControls()) {
      if (row.kind != ControlKind::kLabel || row.parent.empty()) continue;
      const QString caption = QString::fromUtf8(row.caption.data(), row.caption.size());
      if (!CaptionFits(font, caption, QSize(row.width, row.height), WrapsCaption(row))) {
        return false;
      }
    }
    return true;
  };
  // The designed bitmap font, where Qt draws it at its designed size: Qt 6's GDI font engine
  // takes a bitmap font's cell height for its character height, and so draws "MS Sans Serif"
  // one size up, too large for the labels.
  const QString designed = QStringLiteral("MS Sans Serif");
  if (QFontDatabase::hasFamily(designed)) {
    const QFont font = FontOf(designed, kDesignedFontPixels);
    if (captionsFit(font)) return font;
  }
  const QString family =
      InstalledFamily({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                       QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"),
                       QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")},
                      QFont::SansSerif);
  return LargestFitting(family, captionsFit);
}

QFont FootFont(const QString& text, QSize box) {
  const QString family =
      InstalledFamily({QStringLiteral("MS Serif"), QStringLiteral("Times New Roman"),
                       QStringLiteral("Liberation Serif"), QStringLiteral("Times"),
                       QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")},
                      QFont::Serif);
  if (family == QLatin1String("MS Serif")) return FontOf(family, kDesignedFontPixels);
  return LargestFitting(family, [&](const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(TrimmedRight(text)) <= box.width() &&
           QFontMetrics(font).height() <= box.height();
  });
}

}  // namespace hopvale
