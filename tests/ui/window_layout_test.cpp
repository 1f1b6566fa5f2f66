// The built window against its layout tables: every control where the tables put it, with its
// caption, colour and focus rules, and fonts in which every caption fits its label.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <QStringList>
#include "calc/water_fields.h"
#include "tests/ui/window_fixture.h"
#include "ui/layout_tables.h"
#include "ui/window_fonts.h"

namespace hopvale::test {
namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), text.size());
}

TEST_F(WindowTest, EveryControlMatchesItsRowOfTheLayoutTables) {
  QWidget* client = form->findChild<QScrollArea*>()->widget();
  for (const ControlLayout& row : WindowControls()) {
    SCOPED_TRACE(std::string(row.name));
    auto* control = form->findChild<QWidget*>(Q(row.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(),
              row.parent.empty() ? client : form->findChild<QWidget*>(Q(row.parent)));
    EXPECT_EQ(control->geometry(), QRect(row.left, row.top, row.width, row.height));
    EXPECT_TRUE(control->isVisible());
    switch (row.kind) {
      case ControlKind::kPanel:
        EXPECT_EQ(qobject_cast<TPanel*>(control)->Caption(), Q(row.caption));
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
        break;
      case ControlKind::kGroupBox:
        EXPECT_EQ(qobject_cast<QGroupBox*>(control)->title(), Q(row.caption));
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
        break;
      case ControlKind::kLabel:
        EXPECT_EQ(qobject_cast<QLabel*>(control)->text(), Q(row.caption));
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
        break;
      case ControlKind::kEdit:
      case ControlKind::kMaskEdit: {
        auto* field = qobject_cast<TCustomEdit*>(control);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(qobject_cast<TMaskEdit*>(control) != nullptr, row.kind == ControlKind::kMaskEdit);
        const bool input = InputFieldIndex(row.name).has_value();
        EXPECT_EQ(field->isReadOnly(), !input);
        EXPECT_EQ(field->OnChange().IsAssigned(), input);
        EXPECT_EQ(field->focusPolicy(), input ? Qt::StrongFocus : Qt::ClickFocus);
        EXPECT_EQ(field->palette().color(QPalette::Base),
                  input ? QApplication::palette().color(QPalette::Base) : QColor(0, 255, 255));
        EXPECT_TRUE(field->isEnabled());
        break;
      }
    }
  }
}

TEST_F(WindowTest, WindowHasItsCaptionPlaceAndSize) {
  EXPECT_EQ(form->windowTitle(), "Maltwick" + QString(62, ' ') + "rev 1.1");
  EXPECT_EQ(form->frameGeometry(), QRect(193, 92, 483, 473));
  EXPECT_EQ(form->objectName(), "WaterUsageForm");
}

TEST_F(WindowTest, ScrollBarsAppearOnlyWhenTheClientAreaIsTooSmall) {
  auto* scroller = form->findChild<QScrollArea*>();
  EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
  form->resize(300, 200);
  for (int wait = 0; wait < 100 && !scroller->verticalScrollBar()->isVisible(); ++wait) {
    QTest::qWait(10);
  }
  EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
  EXPECT_EQ(scroller->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowTest, EveryFieldHasItsLabelAndUnitAsAccessibleName) {
  EXPECT_EQ(Field("MaskEditBatchSize")->accessibleName(), "Batch Size, gals.");
  // No unit label shows beside the US temperatures, but they are degrees Fahrenheit.
  EXPECT_EQ(Field("MaskEditGrainTemp")->accessibleName(), "Grain Temp, \u00B0F");
  EXPECT_EQ(Field("EditStrikeTemp")->accessibleName(), "Strike Temp, \u00B0F");
  for (const InputControl& control : kInputControls) {
    const FieldRow& info = Info(control.field);
    EXPECT_TRUE(Field(control.name)->accessibleName().startsWith(Q(info.label)));
  }
  for (const ResultControl& control : kResultControls) {
    const FieldRow& info = Info(control.field);
    EXPECT_TRUE(Field(control.name)->accessibleName().startsWith(Q(info.label)));
  }
}

// Measured here word by word, independently of how the window picked its font.
TEST_F(WindowTest, EveryCaptionFitsItsBoxInTheChosenFont) {
  EXPECT_LE(form->font().pixelSize(), kDesignedFontPixels);
  for (const ControlLayout& row : WindowControls()) {
    SCOPED_TRACE(std::string(row.name));
    auto* control = form->findChild<QWidget*>(Q(row.name));
    const QFontMetrics metrics(control->font());
    if (row.kind == ControlKind::kLabel) {
      const auto* label = qobject_cast<QLabel*>(control);
      EXPECT_EQ(label->font(), row.parent.empty() ? label->font() : form->font());
      // A wrapping label puts each word on a line of its own; blanks at a line's end draw
      // nothing.
      const QStringList lines = label->wordWrap() ? label->text().split(' ', Qt::SkipEmptyParts)
                                                  : QStringList{label->text().trimmed()};
      for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), row.width)
            << line.toStdString() << " in " << label->font().family().toStdString() << " "
            << label->font().pixelSize() << " px";
      }
      EXPECT_LE((lines.size() - 1) * metrics.lineSpacing() + metrics.height(), row.height);
    } else if (row.kind == ControlKind::kGroupBox) {
      EXPECT_LE(metrics.horizontalAdvance(Q(row.caption)) + 16, row.width);
    }
  }
  // Labels of one box never overlap each other or the box's fields.
  for (const ControlLayout& a : WindowControls()) {
    if (a.kind != ControlKind::kLabel) continue;
    for (const ControlLayout& b : WindowControls()) {
      if (&a == &b || a.parent != b.parent || b.kind == ControlKind::kGroupBox) continue;
      EXPECT_FALSE(QRect(a.left, a.top, a.width, a.height)
                       .intersects(QRect(b.left, b.top, b.width, b.height)))
          << a.name << " overlaps " << b.name;
    }
  }
}

// Panel1 (Left 7, Top 8, Width 460, Height 421) fills the client area's pixels 7 to 466 across
// and 8 to 428 down: a sunken outer bevel on its edge, a raised inner one just inside it.
TEST_F(WindowTest, PanelBevelsStandOnThePanelsOwnEdges) {
  QWidget* client = form->findChild<QScrollArea*>()->widget();
  const QImage picture = client->grab().toImage();
  ASSERT_EQ(picture.devicePixelRatio(), 1.0);
  const QPalette colours = form->findChild<TPanel*>("Panel1")->palette();
  const QColor dark = colours.color(QPalette::Dark), light = colours.color(QPalette::Light);
  const QColor outside = client->palette().color(QPalette::Window);
  ASSERT_NE(dark, light);
  ASSERT_NE(light, outside);
  struct Edge {
    const char* name;
    QPoint outer, inner, beyond;  // on the outer bevel, on the inner one, just outside
    QColor outerColour, innerColour;
  };
  const Edge edges[] = {
      {"left", {7, 200}, {8, 200}, {6, 200}, dark, light},
      {"top", {100, 8}, {100, 9}, {100, 7}, dark, light},
      {"right", {466, 200}, {465, 200}, {}, light, dark},  // the client area's last column
      {"bottom", {100, 428}, {100, 427}, {100, 429}, light, dark},
  };
  for (const Edge& edge : edges) {
    SCOPED_TRACE(edge.name);
    EXPECT_EQ(picture.pixel(edge.outer), edge.outerColour.rgb());
    EXPECT_EQ(picture.pixel(edge.inner), edge.innerColour.rgb());
    if (!edge.beyond.isNull()) {
      EXPECT_EQ(picture.pixel(edge.beyond), outside.rgb());
    }
  }
  EXPECT_EQ(picture.width(), 467);
}

TEST_F(WindowTest, FootLabelUsesASerifFontOfItsOwnInBlack) {
  auto* foot = form->findChild<QLabel*>("Label35");
  EXPECT_FALSE(foot->text().isEmpty());
  EXPECT_NE(foot->font().family(), form->font().family());
  EXPECT_LE(foot->font().pixelSize(), kDesignedFontPixels);
  EXPECT_EQ(foot->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

}  // namespace
}  // namespace hopvale::test
