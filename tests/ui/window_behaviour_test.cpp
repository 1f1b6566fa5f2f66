// The window driven with real key and mouse events: results, error boxes, focus and clipboard.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QTextBrowser>
#include <QToolTip>
#include <set>

#include "calc/decimal_mark.h"
#include "tests/ui/box_watcher.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"

namespace hopvale::test {
namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The default inputs' results, to the last digit.
const std::map<std::string, QString> kWorkedExample{
    {"EditAfterKeg", "40"},
    {"EditAfterFermenter", "44"},
    {"EditAfterBoiler", "47.5"},
    {"EditShrinkage", "1.89999999999964"},
    {"EditAfterShrinkage", "49.4000000000233"},
    {"EditEvaporation", "9.88000000000466"},
    {"EditAfterEvaporation", "59.2800000000279"},
    {"EditIntoBoiler", "14.820000000007"},
    {"EditAfterTun", "61.0300000000279"},
    {"EditGrainLoss", "18.7000000000116"},
    {"EditAfterGrainLoss", "79.7300000000978"},
    {"EditTotalWater", "19.9325000000244"},
    {"EditMashWater", "7.31500000000233"},
    {"EditSpargeWater", "12.6175000000221"},
    {"EditStrikeTemp", "160.857468581293"},
};

TEST_F(WindowTest, FirstViewShowsInitialInputsAndWorkedExample) {
  for (const InputControl& control : kInputControls) {
    const FieldRow& info = Info(control.field);
    EXPECT_EQ(Field(control.name)->Text().toStdString(), info.defaultText.us) << control.name;
  }
  EXPECT_EQ(Results(), kWorkedExample);
}

// The grain bill feeds six results; the strike temperature depends on it only through the ratio
// of grain to mash water, whose rounding happens to give the same digits for 22.05.
TEST_F(WindowTest, OneKeystrokeOnGrainBillRewritesTheResultsThatDependOnIt) {
  TCustomEdit* grainBill = Field("MaskEditGrainBill");
  grainBill->setFocus(Qt::TabFocusReason);
  QTest::keyClick(grainBill, Qt::Key_End);
  BoxWatcher boxes(form);
  const auto before = Results();
  QTest::keyClick(grainBill, Qt::Key_5);
  EXPECT_EQ(grainBill->Text(), "22.05");
  EXPECT_TRUE(boxes.Seen().empty());
  std::set<std::string> changed;
  for (const auto& [name, text] : Results()) {
    if (text != before.at(name)) changed.insert(name);
  }
  EXPECT_EQ(changed, (std::set<std::string>{"EditGrainLoss", "EditAfterGrainLoss", "EditTotalWater",
                                            "EditMashWater", "EditSpargeWater"}));
  EXPECT_EQ(Field("EditGrainLoss")->Text(), "18.742499999993");  // 22.05 x 0.85 in Real6
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "160.857468581293");
}

TEST_F(WindowTest, ClearingGrainBillShowsOneBoxAndKeepsTheLaterResults) {
  for (const ResultControl& control : kResultControls) Field(control.name)->SetText("old");
  BoxWatcher boxes(form);
  Retype("MaskEditGrainBill", "");

  ASSERT_EQ(boxes.Seen().size(), 1u);
  const SeenBox& box = boxes.Seen().front();
  EXPECT_EQ(box.text, "'' is not a valid floating point value.");
  EXPECT_EQ(box.title, "Hopvale");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QMessageBox::Ok);
  EXPECT_EQ(box.buttonCount, 1);
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "");
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    const std::string name(kResultControls[i].name);
    if (i < 9) {
      EXPECT_EQ(Field(name)->Text(), kWorkedExample.at(name)) << name;
    } else {
      EXPECT_EQ(Field(name)->Text(), "old") << name;
    }
  }
  EXPECT_TRUE(QTest::qWaitForWindowActive(form)) << "the window is active again after the box";

  QTest::keyClick(Field("MaskEditGrainBill"), Qt::Key_7);
  EXPECT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "7");
  EXPECT_NE(Field("EditGrainLoss")->Text(), "old");
  EXPECT_NE(Field("EditStrikeTemp")->Text(), "old") << "the run went to its end";
}

TEST_F(WindowTest, ZeroThicknessReportsDivisionAfterShowingFourteenResults) {
  Field("EditStrikeTemp")->SetText("old");
  BoxWatcher boxes(form);
  Retype("MaskEditThickness", "0");
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen().front().text, "Floating point division by zero.");
  EXPECT_TRUE(boxes.Seen().front().mainWindowVisible);
  EXPECT_EQ(Field("MaskEditThickness")->Text(), "0");
  EXPECT_EQ(Field("EditMashWater")->Text(), "0");
  EXPECT_EQ(Field("EditSpargeWater")->Text(), "19.9325000000244");
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "old");
}

// A result is narrower than its text, so hovering shows the whole text, and screen readers get
// it with its unit as the description; both follow each change.
TEST_F(WindowTest, EveryResultShowsItsWholeTextAsTooltipAndAccessibleDescription) {
  const auto expectMirrored = [&](const char* when) {
    for (const ResultControl& control : kResultControls) {
      const FieldRow& info = Info(control.field);
      const QString text = Field(control.name)->Text();
      const QString unit = info.unit.us.empty() ? QStringLiteral("\u00B0F") : Q(info.unit.us);
      EXPECT_EQ(Field(control.name)->toolTip(), text) << control.name << ' ' << when;
      EXPECT_EQ(Field(control.name)->accessibleDescription(), text + ' ' + unit)
          << control.name << ' ' << when;
    }
  };
  expectMirrored("at start");
  Retype("MaskEditGrainBill", "22.05");
  ASSERT_EQ(Field("EditGrainLoss")->Text(), "18.742499999993");
  expectMirrored("after typing");

  TCustomEdit* intoBoiler = Field("EditIntoBoiler");
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(intoBoiler);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->text(QAccessible::Description), "14.820000000007 gals.");
  QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), intoBoiler->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(intoBoiler, &hover);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "14.820000000007");
  QToolTip::hideText();
}

TEST_F(WindowTest, FocusStartsInBoilerLossWithItsTextSelected) {
  EXPECT_EQ(QApplication::focusWidget(), Field("EditBoilerLoss"));
  EXPECT_EQ(Field("EditBoilerLoss")->selectedText(), "3.5");
}

TEST_F(WindowTest, TabAndShiftTabGoRoundTheElevenInputsBothWays) {
  const std::vector<std::string_view> stops{
      "EditBoilerLoss",    "EditTunLoss",          "EditKegLoss",       "EditFermenterLoss",
      "MaskEditBatchSize", "MaskEditGrainBill",    "MaskEditThickness", "MaskEditEvapRate",
      "MaskEditBoilTime",  "MaskEditInfusionTemp", "MaskEditGrainTemp"};
  ASSERT_EQ(QApplication::focusWidget(), Field(stops[0]));
  for (std::size_t step = 1; step <= stops.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TCustomEdit* expected = Field(stops[step % stops.size()]);
    ASSERT_EQ(QApplication::focusWidget(), expected) << "Tab step " << step;
    EXPECT_EQ(expected->selectedText(), expected->Text()) << "Tab selects the whole text";
  }
  for (std::size_t step = 1; step <= stops.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), Field(stops[(stops.size() - step) % stops.size()]))
        << "Shift+Tab step " << step;
  }
}

// From a result clicked into, Tab and Shift+Tab go to the stops after and before the result's
// own place in the depth-first order of the boxes' and fields' TabOrder.
struct TabFromResultCase {
  const char* result;
  const char* tab;
  const char* shiftTab;
};

TEST_F(WindowTest, TabAndShiftTabFromAResultGoOnFromItsPlace) {
  const TabFromResultCase cases[] = {
      {"EditAfterKeg", "EditKegLoss", "EditTunLoss"},  // TotalWater 2, between 1 and 3
      {"EditEvaporation", "EditTunLoss", "EditBoilerLoss"},
      {"EditShrinkage", "EditTunLoss", "EditBoilerLoss"},
      {"EditGrainLoss", "EditKegLoss", "EditTunLoss"},
      {"EditAfterGrainLoss", "MaskEditBatchSize", "EditFermenterLoss"},
      {"EditIntoBoiler", "MaskEditInfusionTemp", "MaskEditBoilTime"},
      {"EditMashWater", "MaskEditInfusionTemp", "MaskEditBoilTime"},
      {"EditStrikeTemp", "MaskEditInfusionTemp", "MaskEditBoilTime"},
  };
  for (const TabFromResultCase& c : cases) {
    SCOPED_TRACE(c.result);
    for (const bool forward : {true, false}) {
      TCustomEdit* result = Field(c.result);
      QTest::mouseClick(result, Qt::LeftButton);
      ASSERT_EQ(QApplication::focusWidget(), result);
      if (forward) {
        QTest::keyClick(result, Qt::Key_Tab);
      } else {
        QTest::keyClick(result, Qt::Key_Backtab, Qt::ShiftModifier);
      }
      TCustomEdit* expected = Field(forward ? c.tab : c.shiftTab);
      EXPECT_EQ(QApplication::focusWidget(), expected)
          << (forward ? "Tab" : "Shift+Tab") << " reached "
          << QApplication::focusWidget()->objectName().toStdString();
      EXPECT_EQ(expected->selectedText(), expected->Text());
    }
  }
}

TEST_F(WindowTest, ClickPlacesTheCaretWithoutSelecting) {
  TCustomEdit* batch = Field("MaskEditBatchSize");
  QTest::mouseClick(batch, Qt::LeftButton, {}, QPoint(batch->width() - 4, batch->height() / 2));
  EXPECT_EQ(QApplication::focusWidget(), batch);
  EXPECT_FALSE(batch->hasSelectedText());
}

TEST_F(WindowTest, ResultRejectsTypingCuttingAndPastingButCopies) {
  TCustomEdit* afterKeg = Field("EditAfterKeg");
  QTest::mouseClick(afterKeg, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), afterKeg) << "a click focuses a result";
  QTest::keyClicks(afterKeg, "9x");
  QTest::keyClick(afterKeg, Qt::Key_Backspace);
  QTest::keyClick(afterKeg, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(afterKeg, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(afterKeg, Qt::Key_Delete);
  EXPECT_EQ(afterKeg->Text(), "40");

  QGuiApplication::clipboard()->setText("123");
  QTest::keyClick(afterKeg, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(afterKeg->Text(), "40");

  QTest::keyClick(afterKeg, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(afterKeg, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "40");
}

// Alt with a letter is the desktop's and the menu's: it types nothing and raises no box.
TEST_F(WindowTest, AltWithALetterTypesNothing) {
  TCustomEdit* boiler = Field("EditBoilerLoss");
  ASSERT_EQ(QApplication::focusWidget(), boiler);
  BoxWatcher boxes(form);
  for (const Qt::Key key : {Qt::Key_U, Qt::Key_M, Qt::Key_H, Qt::Key_5}) {
    QTest::keyClick(boiler, key, Qt::AltModifier);
  }
  QTest::qWait(20);
  EXPECT_EQ(boiler->Text(), "3.5");
  EXPECT_TRUE(boxes.Seen().empty());
  QTest::keyClick(boiler, Qt::Key_End);
  QTest::keyClick(boiler, Qt::Key_1);  // plain keys still type
  EXPECT_EQ(boiler->Text(), "3.51");
}

// The field's picture when its text was put in whole: its beginning shows.
QImage BeginningShown(TCustomEdit* field) {
  const QString text = field->Text();
  field->SetText(QStringLiteral("1"));
  field->SetText(text);
  return field->grab().toImage();
}

// An input left with its caret at the end of a long text shows its beginning, as results do.
TEST_F(WindowTest, AnUnfocusedInputShowsTheBeginningOfItsText) {
  Retype("MaskEditBatchSize", "10.00000000000000000001");
  TCustomEdit* batch = Field("MaskEditBatchSize");
  const QImage typing = batch->grab().toImage();
  QTest::keyClick(batch, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), batch);
  const QImage left = batch->grab().toImage();
  EXPECT_NE(left, typing) << "the end of the text showed while typing";
  EXPECT_EQ(left, BeginningShown(batch));
}

// Entering each field with Tab selects it whole; a switch then gives them texts that show their
// beginnings (113.56 L, not 13.56).
TEST_F(WindowTest, ASwitchAfterTabbingShowsEveryInputsBeginning) {
  Retype("MaskEditBatchSize", "30");
  for (int step = 0; step < 12; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  RunGuarded([&] { form->Units().SwitchTo(UnitSystem::kMetric); });
  TCustomEdit* batch = Field("MaskEditBatchSize");
  ASSERT_EQ(batch->Text(), "113.56");
  ASSERT_NE(QApplication::focusWidget(), batch);
  EXPECT_EQ(batch->grab().toImage(), BeginningShown(batch));
}

// F1 and the menu's Help show the user guide, built into the program, in a window of its own.
TEST_F(WindowTest, HelpShowsTheUserGuideInsideTheProgram) {
  QTest::keyClick(Field("EditBoilerLoss"), Qt::Key_F1);
  auto* guide = form->findChild<QTextBrowser*>("UserGuide");
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isVisible());
  EXPECT_TRUE(guide->isWindow());
  // Its heading (a Qt without Markdown shows the text as it is written).
  EXPECT_TRUE(guide->toPlainText().left(30).contains("Hopvale: the window"));
  EXPECT_TRUE(guide->toPlainText().contains("Batch Size"));
  // Its pictures and the pages it links to come with it.
  const QVariant picture = guide->loadResource(QTextDocument::ImageResource, QUrl("window.png"));
  EXPECT_TRUE(QImage::fromData(picture.toByteArray()).width() > 400);
  guide->setSource(QUrl("metric-units.md"));
  EXPECT_TRUE(guide->toPlainText().left(20).contains("Metric units"));
  guide->setSource(QUrl("recipes.md"));
  EXPECT_TRUE(guide->toPlainText().left(40).contains("Recipe files"))
      << guide->toPlainText().left(40).toStdString();
  guide->close();

  QAction* help = nullptr;
  for (QAction* entry : form->Menu().Menu()->actions()) {
    if (entry->text() == "&Help") help = entry;
  }
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
  help->trigger();
  EXPECT_EQ(form->findChildren<QTextBrowser*>("UserGuide").size(), 1);
  EXPECT_TRUE(guide->isVisible());
  EXPECT_FALSE(guide->toPlainText().isEmpty());
  guide->close();
}

TEST_F(WindowTest, AboutTellsVersionLicenceAndWhereTheInputsAreKept) {
  QAction* about = nullptr;
  for (QAction* entry : form->Menu().Menu()->actions()) {
    if (entry->text() == "&About Hopvale") about = entry;
  }
  ASSERT_NE(about, nullptr);
  BoxWatcher boxes(form);
  about->trigger();
  ASSERT_EQ(boxes.Seen().size(), 1u);
  const SeenBox& box = boxes.Seen().front();
  EXPECT_EQ(box.title, "About Hopvale");
  EXPECT_TRUE(box.text.contains("Hopvale " HOPVALE_TEST_VERSION)) << box.text.toStdString();
  EXPECT_TRUE(box.text.contains("GPL-3.0-or-later"));
  EXPECT_TRUE(box.text.contains("Mash Schedule") && box.text.contains("Water Chemistry"))
      << "the companion windows are named";
#ifdef _WIN32
  const QString kept = QStringLiteral("HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale");
#else
  const QString kept = QString::fromStdString(store.File().string());
#endif
  EXPECT_TRUE(box.text.contains(kept)) << box.text.toStdString();
}

// Screen readers are told of a frame: the top-level window with its title.
TEST_F(WindowTest, TheWindowIsAFrameToScreenReaders) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), form->windowTitle());
}

TEST_F(WindowTest, ClosingWithABadInputShowsNoBox) {
  {
    BoxWatcher typing(form);
    Retype("EditKegLoss", "x");
    ASSERT_EQ(typing.Seen().size(), 1u);
  }
  BoxWatcher closing(form);
  form->close();
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_TRUE(closing.Seen().empty());
}

// Under a decimal comma the defaults are written with it: no box, every result, in both views.
TEST(WindowStartTest, CommaDecimalMarkStartsWithDefaultsItReads) {
  PrivateStore store;
  SetDecimalMark(',');
  for (const UnitSystem units : {UnitSystem::kUs, UnitSystem::kMetric}) {
    BoxWatcher boxes;
    TWaterUsageForm* form = CreateMainWindow(nullptr, units);
    EXPECT_TRUE(boxes.Seen().empty()) << boxes.Seen().front().text.toStdString();
    const auto field = [&](std::string_view name) {
      return form->findChild<TCustomEdit*>(Q(name));
    };
    EXPECT_EQ(field("MaskEditBatchSize")->Text(), units == UnitSystem::kUs ? "10,0" : "37,85");
    EXPECT_EQ(field("EditBoilerLoss")->Text(), units == UnitSystem::kUs ? "3,5" : "3,31");
    if (units == UnitSystem::kUs) {
      for (const auto& [name, text] : kWorkedExample) {
        EXPECT_EQ(field(name)->Text(), QString(text).replace('.', ',')) << name;
      }
    } else {
      EXPECT_EQ(field("EditAfterKeg")->Text(), "37,85");
      EXPECT_EQ(field("EditStrikeTemp")->Text(), "71,647315716");
    }
    DestroyMainWindow(form);
  }
  SetDecimalMark('.');
}

// Stored texts are not the defaults: they stay as they were typed, and say so.
TEST(WindowStartTest, CommaDecimalMarkLeavesStoredTextsAsTheyAre) {
  PrivateStore store;
  store.Write(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
      "\"Batch Size\"=\"10.0\"\n");
  SetDecimalMark(',');
  BoxWatcher boxes;
  TWaterUsageForm* form = CreateMainWindow();
  SetDecimalMark('.');
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen().front().text, "'10.0' is not a valid floating point value.");
  EXPECT_EQ(form->findChild<TCustomEdit*>("MaskEditGrainBill")->Text(), "22,0");
  DestroyMainWindow(form);
}

TEST(WindowStartTest, LocaleChangeRereadsTheDecimalMark) {
  SetDecimalMark(ReadSystemDecimalMark() == ',' ? '.' : ',');
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);
  EXPECT_EQ(DecimalMark(), ReadSystemDecimalMark());
  SetDecimalMark('.');
}

}  // namespace
}  // namespace hopvale::test
