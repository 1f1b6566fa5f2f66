// The answers a brewer acts on, first in a companion window and in brew-day words: a line each,
// in a box of its own at the top, so that they are in view whatever the window's size. Reached
// with Tab; a screen reader reads the lines as the text's name, and hears of each change.
#pragma once

#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <string>
#include <vector>

namespace hopvale {

// The summary's lines, drawn wrapped to the width at hand. A change of text repaints it alone: the
// window is laid out again only when the wrapped text needs another height (a QLabel asks for a
// new layout of the whole window at every text, which made a key in the main window cost four
// times as much with a companion open).
class SummaryText : public QWidget {
  Q_OBJECT

 public:
  explicit SummaryText(QWidget* parent);

  QString text() const { return text_; }
  void setText(const QString& text);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A line of the text (one of the summary's), broken to the width at hand.
  struct Paragraph {
    QString text;
    int width = 0;
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;  // from the first line's top to the last one's bottom
  };
  // The lines laid out at width: those whose text or width changed are laid out again.
  std::vector<Paragraph>& LaidOut(int width) const;
  // Where each line laid out at the present width lies.
  std::vector<QRect> LineRects() const;
  mutable std::vector<Paragraph> paragraphs_;

  // The ground the text is drawn on, painted again only when what it depends on changed.
  const QPixmap& Ground() const;
  struct GroundKey {
    QSize size;
    QPoint place;
    QSize boxSize;
    qint64 palette;
    const QStyle* style;
    QString styleName;  // a style made after another was deleted may take its address
    qreal ratio;
    friend bool operator==(const GroundKey&, const GroundKey&) = default;
  };

  QString text_;
  int height_ = 0;  // the height the text needs at the present width
  mutable GroundKey groundKey_{};
  mutable QPixmap ground_;
};

class SummaryBox : public QGroupBox {
  Q_OBJECT

 public:
  // An empty box titled title, its text named name. Never fails.
  SummaryBox(const QString& title, const QString& name, QWidget* parent);

  // Shows lines, one a line; sets nothing when they already show. Never fails.
  void Show(const std::vector<std::string>& lines);

  SummaryText* Text() const { return text_; }

  // Paints the box as it paints itself (in its own coordinates), for the text that paints what
  // lies behind it. Never fails.
  void PaintFrame(QPainter& painter) const;

 private:
  SummaryText* text_;
};

}  // namespace hopvale
