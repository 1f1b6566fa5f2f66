// The window's two unit systems: switching there and back, the menu that switches, the metric
// labels in their places, and both systems' texts kept from one run to the next beside a store
// that an older Hopvale reads and writes unchanged.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"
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
    for (const InputControl& control : kInputControls) {
      texts[std::string(control.name)] = Field(control.name)->Text();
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
  for (const InputControl& control : kInputControls) {
    const FieldRow& info = Info(control.field);
    EXPECT_EQ(Field(control.name)->Text(), Q(info.defaultText.metric)) << control.name;
  }
  // Eleven significant digits: no digit the stored quantity cannot hold.
  EXPECT_EQ(Field("EditAfterKeg")->Text(), "37.85");
  EXPECT_EQ(Field("EditAfterFermenter")->Text(), "41.64");
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "71.647315716");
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
  // The tooltip keeps every digit the conversion computed, with the unit.
  EXPECT_EQ(Field("EditAfterKeg")->toolTip(), "37.8499999999734 L");
  EXPECT_EQ(Field("EditStrikeTemp")->toolTip(), "71.6473157155431 \u00B0C");
  // A result's tooltip follows its quantity, also where its eleven digits stay the same.
  Retype("MaskEditBatchSize", "40");
  const Extended80 afterKeg = *form->Held().Of(ResultField::kAfterKeg);
  EXPECT_EQ(Field("EditAfterKeg")->Text().toStdString(),
            NumberToText(UsToMetric(Measure::kQuarts, afterKeg), SignificantDigits::kMetric));
  EXPECT_EQ(Field("EditAfterKeg")->toolTip().toStdString(),
            NumberToText(UsToMetric(Measure::kQuarts, afterKeg)) + " L");
  // Five millionths of a millionth more: another Real6, the same eleven digits.
  const QString tooltip = Field("EditAfterKeg")->toolTip();
  Retype("MaskEditBatchSize", "40.0000000002");
  EXPECT_EQ(Field("EditAfterKeg")->Text(), "40");
  EXPECT_NE(Field("EditAfterKeg")->toolTip(), tooltip);
  EXPECT_EQ(
      Field("EditAfterKeg")->toolTip().toStdString(),
      NumberToText(UsToMetric(Measure::kQuarts, *form->Held().Of(ResultField::kAfterKeg))) + " L");
}

// A typed metric value comes back as typed where the calculation passes it through.
TEST_F(WindowUnitsTest, TypedLitresComeBackAsTyped) {
  Switch(UnitSystem::kMetric);
  Retype("EditKegLoss", "0");
  for (const char* litres : {"23", "19.5", "0.75", "113.56", "1234.567891"}) {
    Retype("MaskEditBatchSize", litres);
    EXPECT_EQ(Field("EditAfterKeg")->Text(), litres);
  }
}

// After a switch each result shows the quantity it holds in the new units, also where a bad
// field stops the calculation before it: converted from the value it held, or left empty when it
// holds none. Back in US units the held values show exactly as before.
TEST_F(WindowUnitsTest, ASwitchWithAFailedRunShowsEveryResultInTheNewUnits) {
  const Texts us = Results();
  const HeldQuantities held = form->Held();
  RetypeBad("MaskEditBatchSize", "abc");
  Field("EditStrikeTemp")->SetText("not ours");  // a text no run wrote: it holds nothing
  EXPECT_EQ(Switch(UnitSystem::kMetric, true).front().text,
            "'abc' is not a valid floating point value.");
  for (std::size_t i = 0; i + 1 < kResultFields.size(); ++i) {
    const FieldRow& info = kResultFields[i];
    const ResultControl& control = kResultControls[i];
    EXPECT_EQ(
        Field(control.name)->Text().toStdString(),
        NumberToText(UsToMetric(MeasureOf(info), *held.results[i]), SignificantDigits::kMetric))
        << control.name;
  }
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "");
  EXPECT_EQ(Field("EditMashWater")->Text(), "27.6902872");       // 7.31500000000233 gallons
  EXPECT_EQ(Field("EditAfterKeg")->toolTip(), "37.85411784 L");  // 40 quarts

  Switch(UnitSystem::kUs, true);
  Texts back = Results();
  EXPECT_EQ(back.at("EditStrikeTemp"), "");
  back.erase("EditStrikeTemp");
  Texts before = us;
  before.erase("EditStrikeTemp");
  EXPECT_EQ(back, before);
}

// A run that stops part of the way after a switch: the results it reached are its own, the
// others are the quantities they held, converted.
TEST_F(WindowUnitsTest, ASwitchWithAPartialRunConvertsTheResultsItDidNotReach) {
  const HeldQuantities held = form->Held();
  RetypeBad("MaskEditGrainBill", "");
  Switch(UnitSystem::kMetric, true);
  const HeldQuantities reached = form->Held();
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    const FieldRow& info = kResultFields[i];
    const ResultControl& control = kResultControls[i];
    const bool ran = i <= Index(ResultField::kAfterTun);
    ASSERT_EQ(reached.results[i].has_value(), ran) << control.name;
    const Extended80 quantity = ran ? *reached.results[i] : *held.results[i];
    EXPECT_EQ(Field(control.name)->Text().toStdString(),
              NumberToText(UsToMetric(MeasureOf(info), quantity), SignificantDigits::kMetric))
        << control.name;
  }
  EXPECT_EQ(Field("EditGrainLoss")->Text(), "17.69680009");  // 18.7000000000116 quarts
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

// The decimal mark changes between two switches (the system's settings changed): the texts a
// switch gives back are written in the mark of now, like those it converts. The texts shown at
// the change stay as they are; the brewer retypes them in the new mark.
TEST_F(WindowUnitsTest, AfterADecimalMarkChangeASwitchGivesBackTextsInTheNewMark) {
  Switch(UnitSystem::kMetric);
  const Texts metric = Inputs();
  Switch(UnitSystem::kUs);
  struct MarkBack {
    ~MarkBack() { SetDecimalMark('.'); }
  } back;
  SetDecimalMark(',');
  for (const InputControl& control : kInputControls) {
    const QString text = Field(control.name)->Text();
    if (text.contains('.')) RetypeBad(control.name, QString(text).replace('.', ','));
  }
  Switch(UnitSystem::kMetric);
  // Unedited since the last switch ("4" qt, "150" and "75" degrees F): their kept metric texts,
  // in the new mark.
  EXPECT_EQ(Field("EditFermenterLoss")->Text(), "3,79");
  EXPECT_EQ(Field("MaskEditInfusionTemp")->Text(), "65,6");
  EXPECT_EQ(Field("MaskEditGrainTemp")->Text(), "23,9");
  for (const InputControl& control : kInputControls) {
    EXPECT_EQ(Field(control.name)->Text(),
              QString(metric.at(std::string(control.name))).replace('.', ','))
        << control.name;
  }
  Switch(UnitSystem::kUs);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "10,0");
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
  QMenu* menu = form->Menu().Menu();
  const QList<QAction*> actions = menu->actions();
  ASSERT_GE(actions.size(), 2);
  EXPECT_TRUE(actions[0]->text().startsWith("&US units"));
  EXPECT_TRUE(actions[1]->text().startsWith("&Metric units"));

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

// Every name the accessibility tree offers below node, hidden widgets' included.
QStringList AccessibleNames(QAccessibleInterface* node) {
  QStringList names;
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) continue;
    names.append(child->text(QAccessible::Name));
    names.append(AccessibleNames(child));
  }
  return names;
}

// Screen readers hear the units of the view shown: the US view offers no hidden "°C" labels,
// a result's description carries its unit, a metric input's does not repeat its name.
TEST_F(WindowUnitsTest, ScreenReadersHearTheUnitsOfTheViewShown) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
  const QString celsius = QStringLiteral("\u00B0C");
  EXPECT_EQ(AccessibleNames(window).count(celsius), 0);
  const auto description = [](TCustomEdit* field) {
    return QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description);
  };
  EXPECT_EQ(description(Field("EditStrikeTemp")), "160.857468581293 \u00B0F");

  Switch(UnitSystem::kMetric);
  EXPECT_EQ(AccessibleNames(window).count(celsius), 3);
  for (const InputControl& control : kInputControls) {
    const FieldRow& info = Info(control.field);
    EXPECT_FALSE(description(Field(control.name)).contains(Q(info.label))) << control.name;
  }
  EXPECT_EQ(description(Field("EditAfterKeg")), "37.8499999999734 L");
  EXPECT_EQ(description(Field("EditStrikeTemp")), "71.6473157155431 \u00B0C");

  Switch(UnitSystem::kUs);
  EXPECT_EQ(AccessibleNames(window).count(celsius), 0);
  EXPECT_EQ(description(Field("EditAfterKeg")), "40 qts.");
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
  EXPECT_EQ(Field("EditGrainLoss")->Text(), "17.733984461");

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
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "71.647315716");
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kMetric);
  ASSERT_NO_FATAL_FAILURE(Restart(UnitSystem::kUs));
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kUs);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "10.0");
}

}  // namespace
}  // namespace hopvale::test
