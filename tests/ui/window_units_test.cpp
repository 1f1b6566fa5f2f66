// The window's two unit systems: switching there and back, the menu that switches, the metric
// labels in their places, and both systems' texts kept from one run to the next beside a store
// that an older Hopvale reads and writes unchanged.
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include "calc/unit_conversion.h"
#include "registry/reg_file_format.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"
#include "ui/layout_tables.h"
#include "ui/window_units.h"

inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace hopvale::test {
namespace {

using Texts = std::map<std::string, QString>;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The smallest rectangle holding every pixel in which two pictures of one size differ.
QRect DifferingPixels(const QImage& a, const QImage& b) {
  QRect differs;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) differs |= QRect(x, y, 1, 1);
    }
  }
  return differs;
}

class WindowUnitsTest : public WindowTest {
 protected:
  Texts Inputs() const {
    Texts texts;
    for (const InputFieldInfo& info : kInputFields) {
      texts[std::string(info.controlName)] = Field(info.controlName)->Text();
    }
    return texts;
  }

  // Everything of the US view a brewer or a screen reader can tell apart: captions, places,
  // names, tooltips, texts.
  Texts Look() const {
    Texts look;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
      const std::string name = widget->objectName().toStdString();
      if (name.empty() || !widget->isVisibleTo(form)) continue;
      QString text;
      if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
      if (auto* box = qobject_cast<QGroupBox*>(widget)) text = box->title();
      if (auto* field = qobject_cast<TCustomEdit*>(widget)) text = field->Text();
      const QRect at = widget->geometry();
      look[name] =
          QStringLiteral("%1|%2,%3,%4,%5|%6|%7|%8")
              .arg(text)
              .arg(at.x())
              .arg(at.y())
              .arg(at.width())
              .arg(at.height())
              .arg(widget->accessibleName(), widget->toolTip(), widget->accessibleDescription());
    }
    return look;
  }

  // Switches as the menu does, and returns the boxes the calculation showed.
  std::vector<SeenBox> Switch(UnitSystem to, bool failureExpected = false) {
    BoxWatcher boxes;
    RunGuarded([&] { form->Units().SwitchTo(to); });
    EXPECT_EQ(boxes.Seen().empty(), !failureExpected);
    return boxes.Seen();
  }

  // Retype, answering the boxes that the texts on the way raise.
  void RetypeBad(std::string_view name, const QString& text) {
    BoxWatcher boxes;
    Retype(name, text);
  }

  void Restart(std::optional<UnitSystem> units = std::nullopt) {
    DestroyMainWindow(form);
    form = nullptr;
    BoxWatcher boxes;
    form = CreateMainWindow(nullptr, units);
    EXPECT_TRUE(boxes.Seen().empty());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }
};

TEST_F(WindowUnitsTest, MetricAndBackWithoutAnEditRestoresEveryTextAndTheWholeLook) {
  // Assigned rather than typed, so that each field shows its text as a switch leaves it (a
  // typed text longer than its field stays scrolled to its end).
  const std::map<std::string_view, QString> texts{
      {"MaskEditBatchSize", "10.00"}, {"EditTunLoss", "1.7"}, {"EditKegLoss", ".5"}};
  for (const auto& [name, text] : texts) Field(name)->SetText(text);
  const Texts inputs = Inputs();
  const Texts look = Look();
  const QImage picture = form->grab().toImage();

  Switch(UnitSystem::kMetric);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "37.85");
  EXPECT_EQ(Field("EditKegLoss")->Text(), "0.47");
  EXPECT_EQ(Field("MaskEditInfusionTemp")->Text(), "65.6");
  EXPECT_EQ(Field("MaskEditBoilTime")->Text(), "2");
  EXPECT_NE(Look(), look);

  Switch(UnitSystem::kUs);
  EXPECT_EQ(Inputs(), inputs);
  EXPECT_EQ(Look(), look);
  EXPECT_EQ(DifferingPixels(form->grab().toImage(), picture), QRect());
}

TEST_F(WindowUnitsTest, MetricViewShowsMetricUnitsNamesAndResults) {
  Switch(UnitSystem::kMetric);
  // The US defaults switched are the metric defaults: the metric worked example.
  for (const InputFieldInfo& info : kInputFields) {
    EXPECT_EQ(Field(info.controlName)->Text(), Q(info.metricInitialText)) << info.controlName;
  }
  EXPECT_EQ(Field("EditAfterKeg")->Text(), "37.8499999999734");
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "71.6473157155431");
  EXPECT_EQ(form->findChild<QLabel*>("Label16")->text(), "L");
  EXPECT_EQ(form->findChild<QLabel*>("Label15")->text(), "kg");
  EXPECT_EQ(form->findChild<QLabel*>("Label14")->text(), "L/kg");
  EXPECT_EQ(form->findChild<QLabel*>("Label9")->text(), "hrs.");
  EXPECT_EQ(form->findChild<QGroupBox*>("TotalWater")->title().trimmed(), "L");
  for (const char* name : {"InfusionTempUnit", "GrainTempUnit", "StrikeTempUnit"}) {
    EXPECT_TRUE(form->findChild<QLabel*>(name)->isVisible()) << name;
    EXPECT_EQ(form->findChild<QLabel*>(name)->text(), "\u00B0C");
  }
  EXPECT_EQ(Field("MaskEditBatchSize")->accessibleName(), "Batch Size, L");
  EXPECT_EQ(Field("MaskEditGrainTemp")->accessibleName(), "Grain Temp, \u00B0C");
  EXPECT_EQ(Field("EditStrikeTemp")->accessibleName(), "Strike Temp, \u00B0C");
  EXPECT_EQ(Field("MaskEditThickness")->toolTip(), "Thickness, L/kg");
  EXPECT_EQ(Field("EditAfterKeg")->toolTip(), "37.8499999999734 L");
  // A result's tooltip follows its text.
  Retype("MaskEditBatchSize", "40");
  EXPECT_EQ(Field("EditAfterKeg")->toolTip(), Field("EditAfterKeg")->Text() + " L");
}

TEST_F(WindowUnitsTest, AnEditedFieldIsConvertedTheOthersComeBackAsTheyWere) {
  Retype("EditBoilerLoss", "3.50");
  Switch(UnitSystem::kMetric);
  Retype("MaskEditBatchSize", "40");
  RetypeBad("MaskEditInfusionTemp", "abc");
  // Not a number: carried over as it is, and reported as in the other view.
  EXPECT_EQ(Switch(UnitSystem::kUs, true).front().text,
            "'abc' is not a valid floating point value.");
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "10.57");
  EXPECT_EQ(Field("MaskEditInfusionTemp")->Text(), "abc");
  EXPECT_EQ(Field("EditBoilerLoss")->Text(), "3.50");
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "22.0");
  // The results are the US calculation's of what the fields hold.
  EXPECT_EQ(Field("EditAfterKeg")->Text(), "42.2800000000279");
}

TEST_F(WindowUnitsTest, AFailureSaysWhatTheUsViewSays) {
  Switch(UnitSystem::kMetric);
  BoxWatcher boxes;
  Retype("MaskEditThickness", "0");
  ASSERT_FALSE(boxes.Seen().empty());
  EXPECT_EQ(boxes.Seen().back().text, "Floating point division by zero.");
}

TEST_F(WindowUnitsTest, MetricLabelsFitTheirPlaces) {
  Switch(UnitSystem::kMetric);
  const QFontMetrics metrics(form->font());
  for (const ControlLayout& row : WindowControls()) {
    auto* label = form->findChild<QLabel*>(Q(row.name));
    if (row.kind == ControlKind::kLabel && label) {
      for (const QString& line : label->wordWrap() ? label->text().split(' ', Qt::SkipEmptyParts)
                                                   : QStringList{label->text().trimmed()}) {
        EXPECT_LE(metrics.horizontalAdvance(line), row.width) << row.name;
      }
    }
    if (row.name == "TotalWater") {
      EXPECT_LE(metrics.horizontalAdvance(form->findChild<QGroupBox*>("TotalWater")->title()) + 16,
                row.width);
    }
  }
  // The degree labels lie inside their box, clear of every other control of it.
  for (const char* name : {"InfusionTempUnit", "GrainTempUnit", "StrikeTempUnit"}) {
    auto* label = form->findChild<QLabel*>(name);
    const QRect at = label->geometry();
    EXPECT_LE(metrics.horizontalAdvance(label->text()), at.width()) << name;
    EXPECT_TRUE(label->parentWidget()->rect().adjusted(2, 2, -2, -2).contains(at)) << name;
    for (QWidget* sibling : label->parentWidget()->findChildren<QWidget*>()) {
      if (sibling != label && sibling->parentWidget() == label->parentWidget()) {
        EXPECT_FALSE(at.intersects(sibling->geometry()))
            << name << " overlaps " << sibling->objectName().toStdString();
      }
    }
  }
}

TEST_F(WindowUnitsTest, MenuOnALabelOrTheWindowAndByKeyboardWithTheShownSystemChecked) {
  QMenu* menu = form->Units().Menu();
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 2);

  auto* label = form->findChild<QLabel*>("Label6");
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(label, &click);
  ASSERT_TRUE(menu->isVisible());
  EXPECT_TRUE(actions[0]->isChecked());
  EXPECT_FALSE(actions[1]->isChecked());
  actions[1]->trigger();
  menu->close();
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kMetric);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "37.85");

  // Shift+F10 in the focused field.
  TCustomEdit* focused = Field("EditBoilerLoss");
  focused->setFocus();
  QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(menu->isVisible());
  EXPECT_TRUE(actions[1]->isChecked());
  actions[0]->trigger();
  menu->close();
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kUs);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "10.0");

  // The Menu key, as the platform delivers it to the focused field.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                        focused->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(focused, &key);
  EXPECT_TRUE(menu->isVisible());
  menu->close();

  // A right click on a field keeps the field's own menu.
  QContextMenuEvent onField(QContextMenuEvent::Mouse, QPoint(2, 2),
                            focused->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(focused, &onField);
  EXPECT_FALSE(menu->isVisible());
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(WindowUnitsTest, SystemAndBothSetsOfTextsOutliveARestart) {
  Retype("EditFermenterLoss", "4.0");
  Switch(UnitSystem::kMetric);
  Retype("MaskEditGrainBill", "10");
  const Texts metric = Inputs();
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kMetric);
  EXPECT_EQ(Inputs(), metric);
  EXPECT_EQ(form->findChild<QLabel*>("Label15")->text(), "kg");
  EXPECT_EQ(Field("EditGrainLoss")->Text(), "17.7339844605512");

  Switch(UnitSystem::kUs);
  EXPECT_EQ(Field("EditFermenterLoss")->Text(), "4.0");
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "22.05");
  Switch(UnitSystem::kMetric);
  EXPECT_EQ(Inputs(), metric);
}

// The US texts stay where the window's eleven bindings keep them, so an older Hopvale reads
// what a metric session last showed, and what it writes is taken up.
TEST_F(WindowUnitsTest, UsValuesStayWhereTheyWereForAnOlderHopvale) {
  Switch(UnitSystem::kMetric);
  Retype("MaskEditBatchSize", "40");
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Mash Data", "Batch Size"), "10.57");
  EXPECT_EQ(Stored("Mash Data", "Grain Bill"), "22.0");
  EXPECT_EQ(Stored("Units", "System"), "metric");
  EXPECT_EQ(Stored("Units", "Batch Size (metric)"), "40");

  // An older Hopvale changes the batch size; the metric text kept beside the old US one no
  // longer counts, the one beside an unchanged US text does.
  store.Write(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
      "\"Batch Size\"=\"5\"\n\"Grain Bill\"=\"22.0\"\n\n"
      "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Units]\n"
      "\"System\"=\"metric\"\n\"Batch Size (metric)\"=\"40\"\n\"Batch Size (US)\"=\"10.57\"\n"
      "\"Grain Bill (metric)\"=\"9.980\"\n\"Grain Bill (US)\"=\"22.0\"\n");
  BoxWatcher boxes;
  form = CreateMainWindow();
  EXPECT_TRUE(boxes.Seen().empty());
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "18.93");
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "9.980");
}

TEST_F(WindowUnitsTest, AStoreOfOldLoadsUnchangedAndAUsOnlyRunLeavesItSo) {
  DestroyMainWindow(form);
  form = nullptr;
  const std::string old =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
      "\"Batch Size\"=\"12\"\n\"Grain Bill\"=\"x\"\n";
  store.Write(old);
  BoxWatcher boxes;
  form = CreateMainWindow();
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kUs);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "12");
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "x");
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_FALSE(Stored("Units", "System").has_value()) << "a US-only run stores nothing new";
  EXPECT_EQ(Stored("Mash Data", "Batch Size"), "12");
}

TEST_F(WindowUnitsTest, AskedSystemWinsOverTheStoredOneAndIsKept) {
  ASSERT_NO_FATAL_FAILURE(Restart(UnitSystem::kMetric));
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kMetric);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "37.85");
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "71.6473157155431");
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kMetric);
  ASSERT_NO_FATAL_FAILURE(Restart(UnitSystem::kUs));
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kUs);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "10.0");
}

}  // namespace
}  // namespace hopvale::test
