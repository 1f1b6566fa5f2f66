// A new summary text repaints only the lines that changed, and what those lines draw makes the
// same picture as the whole text drawn afresh.
#include <QPaintEvent>
#include <QRegion>
#include <QVBoxLayout>

#include "companion/summary_box.h"
#include "tests/ui/window_fixture.h"

namespace hopvale::test {
namespace {

// The region of each paint event a widget gets.
class PaintedRegions : public QObject {
 public:
  explicit PaintedRegions(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }
};

TEST(SummaryRepaint, OnlyTheChangedLinesAreDrawnAgainAndTheyMakeTheWholePicture) {
  QWidget window;
  auto* box = new SummaryBox(QStringLiteral("Brew day"), QStringLiteral("Summary"), &window);
  (new QVBoxLayout(&window))->addWidget(box);
  SummaryText* summary = box->Text();
  const QString first = QStringLiteral(
      "Mash pH: 5.42 \u00b1 0.1\nMash water: Ca 75, Mg 0, SO4 60 mg/L\nTarget: Ca 50 mg/L");
  const QString second = QStringLiteral(
      "Mash pH: 5.42 \u00b1 0.1\nMash water: Ca 78, Mg 0, SO4 61 mg/L\nTarget: Ca 50 mg/L");
  summary->setText(first);
  window.resize(480, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Active, with the focus (and its frame) where it stays.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QApplication::processEvents();
  const QImage before = summary->grab().toImage();

  PaintedRegions regions(summary);
  summary->setText(second);
  QApplication::processEvents();
  const int lineHeight = summary->fontMetrics().height();
  const QRect changed = regions.painted.boundingRect();
  ASSERT_FALSE(regions.painted.isEmpty());
  EXPECT_GT(changed.top(), lineHeight / 2) << "the first line was drawn again";
  EXPECT_LT(changed.bottom(), summary->height() - lineHeight / 2) << "the last line was too";

  // The old picture with the region drawn anew is the new text's picture.
  QImage patched = before;
  summary->render(&patched, changed.topLeft(), regions.painted, QWidget::RenderFlags());
  EXPECT_TRUE(patched == summary->grab().toImage());
  EXPECT_FALSE(patched == before);

  // The first and last lines changed: the one between is not drawn again.
  const QImage middle = summary->grab().toImage();
  regions.painted = QRegion();
  const QString third = QStringLiteral(
      "Mash pH: 5.40 \u00b1 0.1\nMash water: Ca 78, Mg 0, SO4 61 mg/L\nTarget: Ca 55 mg/L");
  summary->setText(third);
  QApplication::processEvents();
  EXPECT_FALSE(regions.painted.contains(QPoint(2, changed.center().y())));
  EXPECT_TRUE(regions.painted.contains(QPoint(2, lineHeight / 2)));
  QImage twice = middle;
  const QRect around = regions.painted.boundingRect();
  summary->render(&twice, around.topLeft(), regions.painted, QWidget::RenderFlags());
  EXPECT_TRUE(twice == summary->grab().toImage());

  // A text that needs other room repaints the whole.
  regions.painted = QRegion();
  summary->setText(second + QStringLiteral("\nSparge water: Ca 0 mg/L"));
  QApplication::processEvents();
  EXPECT_TRUE(regions.painted.contains(QPoint(2, 2)));
}

}  // namespace
}  // namespace hopvale::test
