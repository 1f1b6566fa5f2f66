// Both companion windows (Mash Schedule, Water Chemistry) in the palettes a desktop hands Qt: every
// text reads on what lies behind it (4.5 : 1), every typed field's border shows (3 : 1), and no
// label, button or result is cut short of its text. Run once as is and once at QT_SCALE_FACTOR=2
// (ctest's entry ui_companion_readability_scale2).
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTableView>

#include "companion/companion_table.h"
#include "companion/companion_table_view.h"
#include "companion/companion_window.h"
#include "companion/mash_schedule_window.h"
#include "companion/summary_box.h"
#include "tests/ui/colour_schemes.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/readable_colours.h"
#include "toolkit/tcustom_edit.h"

namespace hopvale::test {
namespace {

// Qt's light palette; qt6ct's "darker" scheme as Debian ships it; Windows' "High Contrast Black".
const Scheme kSchemes[] = {
    {"Light", nullptr},
    {"Qt6ctDarker", kQt6ctDarker},
    {"HighContrastBlack", kHighContrastBlack},
};

class CompanionInScheme : public WindowTest, public testing::WithParamInterface<Scheme> {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    if (GetParam().colours) QApplication::setPalette(SchemePalette(GetParam().colours));
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    QApplication::setPalette(saved_);
  }
  // Each companion window, opened and laid out at its opening size.
  std::vector<QWidget*> OpenAll() {
    std::vector<QWidget*> windows;
    for (std::size_t at = 0; at < 2; ++at) {
      form->CompanionWindows().Open(at);
      QWidget* window = form->CompanionWindows().Opened(at);
      window->show();
      QApplication::processEvents();
      windows.push_back(window);
    }
    return windows;
  }
  QPalette saved_;
};

TEST_P(CompanionInScheme, EveryTextReadsAndEveryFieldBorderShows) {
  for (QWidget* window : OpenAll()) {
    const std::string title = window->windowTitle().toStdString();
    int checked = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      // A disabled control's text is meant to look faint (and WCAG exempts it).
      if (!widget->isVisibleTo(window) || !widget->isEnabled()) continue;
      const bool text = qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                        qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget);
      if (!text) continue;
      const QPalette& p = widget->palette();
      // A label is drawn on its parent's ground; a field, box or button on its own.
      const QColor ground = qobject_cast<QLabel*>(widget)
                                ? widget->parentWidget()->palette().color(QPalette::Window)
                                : p.color(widget->backgroundRole());
      const double ratio = ContrastRatio(p.color(widget->foregroundRole()), ground);
      EXPECT_GE(ratio, kReadableContrast) << title << " " << widget->objectName().toStdString()
                                          << " (" << widget->metaObject()->className() << ")";
      ++checked;
    }
    EXPECT_GT(checked, 20) << title;
    for (TCustomEdit* field : window->findChildren<TCustomEdit*>()) {
      if (!field->isVisibleTo(window)) continue;
      const QColor behind = field->parentWidget()->palette().color(QPalette::Window);
      // The style's own frame, or the outline the field draws over a frame too faint.
      const QColor outline = field->Outline(QPalette::Active);
      const double border = outline.isValid()
                                ? ContrastRatio(outline, behind)
                                : FrameBorder(*field, QPalette::Active, behind).contrast;
      EXPECT_GE(border, kVisibleBorderContrast)
          << title << " " << field->objectName().toStdString();
    }
  }
}

// What an empty field means (its placeholder) reads on the field, and is told from a typed value:
// in a high-contrast scheme it would otherwise take the text's own colour.
TEST_P(CompanionInScheme, PlaceholdersReadAndDoNotLookLikeValues) {
  for (QWidget* window : OpenAll()) {
    const std::string title = window->windowTitle().toStdString();
    int seen = 0;
    for (TCustomEdit* field : window->findChildren<TCustomEdit*>()) {
      if (!field->isVisibleTo(window) || field->placeholderText().isEmpty()) continue;
      const QPalette& p = field->palette();
      const QColor placeholder = p.color(QPalette::PlaceholderText);
      EXPECT_GE(ContrastRatio(placeholder, p.color(QPalette::Base)), kReadableContrast)
          << title << " " << field->objectName().toStdString();
      EXPECT_GE(ContrastRatio(placeholder, p.color(QPalette::Text)), 2.0)
          << title << " " << field->objectName().toStdString() << " looks like a value";
      ++seen;
    }
    if (title == "Mash Schedule") EXPECT_GT(seen, 2);
  }
}

// A result is told from a typed field at a glance: its ground differs from the typed fields' (also
// in a table's cells, as drawn), and its text reads on it.
TEST_P(CompanionInScheme, ResultsStandApartFromTypedFields) {
  for (QWidget* window : OpenAll()) {
    const std::string title = window->windowTitle().toStdString();
    const QList<TCustomEdit*> typed = window->findChildren<TCustomEdit*>();
    ASSERT_FALSE(typed.isEmpty()) << title;
    const QColor typedGround = typed.front()->palette().color(QPalette::Base);
    int results = 0;
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
      if (!field->isReadOnly() || qobject_cast<TCustomEdit*>(field)) continue;
      const QPalette& p = field->palette();
      EXPECT_GE(ContrastRatio(p.color(QPalette::Text), p.color(QPalette::Base)), kReadableContrast)
          << title << " " << field->objectName().toStdString();
      EXPECT_GE(ContrastRatio(p.color(QPalette::Base), typedGround), 1.2)
          << title << " " << field->objectName().toStdString() << " looks typed";
      ++results;
    }
    EXPECT_GT(results, 2) << title;
    auto* mash = qobject_cast<MashScheduleWindow*>(window);
    if (mash == nullptr) continue;
    const QModelIndex strike =
        mash->Steps()->index(0, MashScheduleWindow::ResultColumn(mash::StepColumn::kStrikeTemp));
    const QModelIndex target = mash->Steps()->index(0, MashScheduleWindow::kRest);
    const QImage drawn = mash->StepsView()->viewport()->grab().toImage();
    const auto ground = [&](const QModelIndex& cell) {
      // The picture is in device pixels (twice the layout's at scale 2).
      const QPoint inside = mash->StepsView()->visualRect(cell).bottomRight() - QPoint(3, 3);
      return drawn.pixelColor((QPointF(inside) * drawn.devicePixelRatio()).toPoint());
    };
    EXPECT_GE(ContrastRatio(ground(strike), ground(target)), 1.2) << "a result cell looks typed";
  }
}

// The brew-day summary paints its own ground (so that a new text repaints it alone): the window
// looks exactly as when the box and the window painted what lies behind it.
TEST_P(CompanionInScheme, TheSummaryPaintsTheGroundTheWindowWould) {
  for (QWidget* window : OpenAll()) {
    const std::string title = window->windowTitle().toStdString();
    auto* summary = window->findChild<SummaryText*>();
    ASSERT_NE(summary, nullptr) << title;
    ASSERT_TRUE(summary->testAttribute(Qt::WA_OpaquePaintEvent)) << title;
    const QRect box = summary->parentWidget()->geometry();
    const QImage opaque = window->grab(box).toImage();
    summary->setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage behind = window->grab(box).toImage();
    summary->setAttribute(Qt::WA_OpaquePaintEvent, true);
    EXPECT_FALSE(opaque.isNull()) << title;
    EXPECT_TRUE(opaque == behind) << title << ": the summary's ground differs";
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, CompanionInScheme, testing::ValuesIn(kSchemes),
                         [](const testing::TestParamInfo<Scheme>& info) {
                           return std::string(info.param.name);
                         });

// At any scale, each label and button is at least as wide as its text, and a result field
// shows its whole brew-day text: nothing is cut off or elided.
TEST_F(WindowTest, CompanionWindowsFitTheirTexts) {
  for (std::size_t at = 0; at < 2; ++at) {
    form->CompanionWindows().Open(at);
    QWidget* window = form->CompanionWindows().Opened(at);
    window->show();
    QApplication::processEvents();
    const std::string title = window->windowTitle().toStdString();
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(window) || label->wordWrap() || label->text().isEmpty()) continue;
      // The text as drawn: its first line, the mnemonic's '&' not shown.
      QString shown = label->text().split(u'\n').first();
      if (label->textFormat() != Qt::RichText) shown.remove(u'&');
      const int needed = label->fontMetrics().horizontalAdvance(shown);
      EXPECT_GE(label->contentsRect().width(), needed)
          << title << " " << label->text().toStdString();
    }
    // Every table's header caption on one line, in both unit systems' captions.
    for (QTableView* table : window->findChildren<QTableView*>()) {
      if (!table->isVisibleTo(window) || table->model() == nullptr) continue;
      for (UnitSystem units : {UnitSystem::kMetric, UnitSystem::kUs}) {
        form->Units().SwitchTo(units);
        QApplication::processEvents();
        for (int c = 0; c < table->model()->columnCount(); ++c) {
          EXPECT_GE(table->columnWidth(c), table->horizontalHeader()->sectionSizeHint(c))
              << title << " "
              << table->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
      }
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(window)) continue;
      EXPECT_GE(button->width(), button->minimumSizeHint().width())
          << title << " " << button->text().toStdString();
    }
    for (QLineEdit* cell : window->findChildren<QLineEdit*>()) {
      if (!cell->isVisibleTo(window) || !cell->isReadOnly() || cell->text().isEmpty()) continue;
      // The text area less the frame and the line edit's own side margins.
      const int frame = cell->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, cell);
      const int room = cell->contentsRect().width() - 2 * frame - 2 * 2 -
                       cell->textMargins().left() - cell->textMargins().right();
      EXPECT_GE(room, cell->fontMetrics().horizontalAdvance(cell->text()))
          << title << " " << cell->objectName().toStdString() << " '" << cell->text().toStdString()
          << "'";
    }
  }
}

// A window opens as large as its page asks, as far as the screen has room: on an axis with room
// to spare the whole page shows without scrolling, and the window never outgrows the screen. (A
// scroll area alone asks for a few lines of text: the windows opened at 504 x 336.) Run on Qt's
// offscreen screen of 800 x 800, where neither page shows whole, and on one of 2400 x 1600
// (ui_companion_pages_wide_screen). Beside the main window a companion may open narrower, to
// leave it in view (companion_place_test.cpp): the main window is out of the way here.
TEST_F(WindowTest, CompanionWindowsOpenShowingAsMuchOfTheirPageAsTheScreenHolds) {
  form->hide();
  int whole = 0;
  QSize screen;
  for (std::size_t at = 0; at < 2; ++at) {
    form->CompanionWindows().Open(at);
    QWidget* window = form->CompanionWindows().Opened(at);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    const std::string title = window->windowTitle().toStdString();
    auto* scroller = window->findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr) << title;
    const QSize page = scroller->widget()->sizeHint();
    screen = window->screen()->availableGeometry().size();
    EXPECT_LE(window->width(), screen.width()) << title;
    EXPECT_LE(window->height(), screen.height()) << title;
    // What stays in view above the page (the brew-day summary) takes its height first.
    const QSize outside = window->size() - scroller->size();
    // Room to spare: the page, what lies outside it and a scroll bar's breadth well within nine
    // tenths of the screen.
    const int spare = 2 * scroller->verticalScrollBar()->sizeHint().width();
    if (page.width() + outside.width() + spare <= screen.width() * 9 / 10) {
      EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << title << " scrolls across";
      ++whole;
    }
    if (page.height() + outside.height() + spare <= screen.height() * 9 / 10) {
      EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << title << " scrolls down";
      ++whole;
    }
  }
  // A screen as large as the wide one holds the Mash Schedule's page whole, and the Water
  // Chemistry's across.
  if (screen.width() >= 2400 && screen.height() >= 1600) {
    EXPECT_GE(whole, 3);
  }
}

}  // namespace
}  // namespace hopvale::test
