// Recipe files into the windows and the brew-day sheet out of them: an import changes nothing
// until its summary is accepted, takes the main window's inputs and the Mash Schedule's fields
// and steps, and the saved PDF's text holds the same figures as hopvale-calc sheet.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

#include "calc/decimal_mark.h"
#include "cli/cli_app.h"
#include "cli/streams.h"
#include "companion/mash_schedule_window.h"
#include "companion/water_chemistry_window.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"
#include "ui/brew_day_print.h"
#include "ui/recipe_import_window.h"

namespace hopvale::test {
namespace {

const QString kFiles = QStringLiteral(HOPVALE_RECIPE_FILES);

class RecipeWindowTest : public WindowTest {
 protected:
  void TearDown() override {
    SetDecimalMark('.');
    WindowTest::TearDown();
  }

  QString Input(InputField field) const { return Field(Control(field).name)->Text(); }

  std::map<std::string, QString> Inputs() const {
    std::map<std::string, QString> texts;
    for (const InputControl& control : kInputControls) {
      texts[std::string(control.name)] = Field(control.name)->Text();
    }
    return texts;
  }

  ImportQuestions Answer(bool accept) {
    return {[](const QStringList&) { return 0; },
            [this, accept](const QString& text) {
              summary = text;
              return accept;
            }};
  }

  QString summary;
};

// tests/xml/Kolsh.xml, read by hand: 19.00 L into the fermenter, 3.17 L trub and chiller loss,
// 15.977 % of the pre-boil volume over 90 min, grain at 22.2 °C, the dough-in at 65.6 °C, a
// 4.4996 kg tun (158.72 oz in the MASH record), two steps.
TEST_F(RecipeWindowTest, AnAcceptedImportTakesTheMainWindowsAndTheScheduleFigures) {
  const std::map<std::string, QString> before = Inputs();
  EXPECT_FALSE(ImportRecipe(*form, kFiles + "/beerjson/Kolsh.xml", Answer(false)));
  EXPECT_EQ(Inputs(), before);
  EXPECT_TRUE(summary.contains("21.01 %/hr of the volume after shrinkage"))
      << summary.toStdString();

  ASSERT_TRUE(ImportRecipe(*form, kFiles + "/beerjson/Kolsh.xml", Answer(true)));
  EXPECT_EQ(Input(InputField::kBatchSize), "4.02");  // 5.02 gal less the window's 4 qt
  EXPECT_EQ(Input(InputField::kBoilerLoss), "3.35");
  EXPECT_EQ(Input(InputField::kBoilTime), "1.5");
  EXPECT_EQ(Input(InputField::kEvapRate), "21.01");
  EXPECT_EQ(Input(InputField::kGrainTemp), "72");
  EXPECT_EQ(Input(InputField::kInfusionTemp), "150.1");
  // The file's 19.00 L into the fermenter, in quarts, with the calculation's own digits.
  EXPECT_EQ(Field("EditAfterFermenter")->Text(), "20.0799999999872");
  auto* schedule = qobject_cast<MashScheduleWindow*>(form->CompanionWindows().Opened(0));
  ASSERT_NE(schedule, nullptr);
  EXPECT_EQ(schedule->Field(mash::MashField::kTunMass)->Text(), "9.92");
  EXPECT_EQ(schedule->Field(mash::MashField::kSpargeTemp)->Text(), "168.1");
  const mash::MashInputs steps = schedule->Inputs();
  ASSERT_EQ(steps.steps.size(), 2u);
  EXPECT_EQ(steps.steps[1].name, "Mash Out");
  EXPECT_EQ(steps.steps[1].kind, mash::StepKind::kDirectHeat);
  EXPECT_EQ(steps.steps[1].target, "168.1");
}

// tests/real/SpargeAcidification.json: 10 g gypsum into the mash, 4 mL lactic acid at the sparge
// step, one 12 lb grain of 1 °L; the printed sheet then holds them.
TEST_F(RecipeWindowTest, TheChemistryTakesTheWaterAgentsAndTheGrist) {
  ASSERT_TRUE(ImportRecipe(*form, kFiles + "/beerjson/SpargeAcidification.json", Answer(true)));
  auto* water = qobject_cast<WaterChemistryWindow*>(form->CompanionWindows().Opened(1));
  ASSERT_NE(water, nullptr);
  const chemistry::ChemistryInputs inputs = water->Inputs();
  EXPECT_EQ(inputs.additions[0].saltGrams[chemistry::Index(chemistry::Salt::kGypsum)], "10");
  EXPECT_EQ(inputs.additions[1].acidMl[0], "4");
  ASSERT_EQ(inputs.grist.size(), 1u);
  EXPECT_EQ(inputs.grist[0].weight, "12");
  EXPECT_EQ(inputs.grist[0].colour, "1");
  const std::string sheet = brewday::SheetText(brewday::MakeSheet(SheetInputsOf(*form)));
  EXPECT_NE(sheet.find("  Mash water: Gypsum 10 g\n"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("  Sparge water: Lactic acid 4 mL (88 %)\n"), std::string::npos) << sheet;
}

// A recipe's RO water by volume and an acid named with its strength reach the window's
// dilutions and strength fields.
TEST_F(RecipeWindowTest, TheChemistryTakesTheDilutionAndTheAcidsStrength) {
  QTemporaryDir dir;
  const QString path = dir.filePath("blend.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"beerjson": {"version": 1.0, "recipes": [{"name": "Blend", "ingredients": {
    "water_additions": [
      {"name": "Tap", "calcium": {"unit": "ppm", "value": 60}, "amount": {"unit": "gal", "value": 6}},
      {"name": "RO", "calcium": {"unit": "ppm", "value": 0}, "amount": {"unit": "gal", "value": 2}}],
    "miscellaneous_additions": [{"name": "Lactic Acid 80%", "type": "water agent",
      "amount": {"unit": "ml", "value": 3}, "timing": {"use": "add_to_mash"}}]}}]}})");
  file.close();
  ASSERT_TRUE(ImportRecipe(*form, path, Answer(true)));
  EXPECT_TRUE(summary.contains("dilution: 25 % distilled or RO water")) << summary.toStdString();
  auto* water = qobject_cast<WaterChemistryWindow*>(form->CompanionWindows().Opened(1));
  ASSERT_NE(water, nullptr);
  const chemistry::ChemistryInputs inputs = water->Inputs();
  EXPECT_EQ(inputs.additions[0].dilution, "25");
  EXPECT_EQ(inputs.additions[1].dilution, "25");
  EXPECT_EQ(inputs.acidStrength[0], "80");
  EXPECT_EQ(inputs.additions[0].acidMl[0], "3");
}

// What the windows hold goes out and comes back with every text, in both formats.
TEST_F(RecipeWindowTest, AnExportReadBackGivesTheWindowsTheirTexts) {
  ASSERT_TRUE(ImportRecipe(*form, kFiles + "/beerjson/SpargeAcidification.json", Answer(true)));
  QTemporaryDir dir;
  for (const QString& name : {QStringLiteral("export.json"), QStringLiteral("export.xml")}) {
    const std::map<std::string, QString> before = Inputs();
    auto* schedule = qobject_cast<MashScheduleWindow*>(form->CompanionWindows().Opened(0));
    auto* water = qobject_cast<WaterChemistryWindow*>(form->CompanionWindows().Opened(1));
    ASSERT_NE(schedule, nullptr);
    ASSERT_NE(water, nullptr);
    const mash::MashInputs mashBefore = schedule->Inputs();
    const chemistry::ChemistryInputs waterBefore = water->Inputs();
    ASSERT_TRUE(ExportRecipe(*form, dir.filePath(name)));
    Retype(Control(InputField::kBatchSize).name, "7.5");
    ASSERT_TRUE(ImportRecipe(*form, dir.filePath(name), Answer(true))) << name.toStdString();
    EXPECT_EQ(Inputs(), before) << name.toStdString();
    EXPECT_EQ(schedule->Inputs().texts, mashBefore.texts) << name.toStdString();
    EXPECT_EQ(schedule->Inputs().steps, mashBefore.steps) << name.toStdString();
    EXPECT_EQ(water->Inputs().additions[0].saltGrams, waterBefore.additions[0].saltGrams);
    EXPECT_EQ(water->Inputs().additions[1].acidMl, waterBefore.additions[1].acidMl);
    EXPECT_EQ(water->Inputs().source, waterBefore.source);
  }
}

TEST_F(RecipeWindowTest, ARefusedFileIsToldAndChangesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("laughs.xml");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"aaaa\">\n]>\n<RECIPES>&a;</RECIPES>");
  file.close();
  const std::map<std::string, QString> before = Inputs();
  BoxWatcher boxes;
  EXPECT_FALSE(ImportRecipe(*form, path, Answer(true)));
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen().front().text.toStdString(),
            "laughs.xml: line 3: the file declares the entity 'a'; recipe files declare none");
  EXPECT_EQ(Inputs(), before);
  EXPECT_TRUE(summary.isEmpty());
}

// A file of several recipes asks which; the one chosen is imported, and no choice imports none.
TEST_F(RecipeWindowTest, OfSeveralRecipesTheChosenOneIsImported) {
  QTemporaryDir dir;
  const QString path = dir.filePath("two.xml");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "<RECIPES><RECIPE><NAME>One</NAME><BOIL_TIME>60</BOIL_TIME></RECIPE>"
      "<RECIPE><NAME>Two</NAME><BOIL_TIME>90</BOIL_TIME></RECIPE></RECIPES>");
  file.close();
  Retype(Control(InputField::kBoilTime).name, "2");
  QStringList offered;
  const auto choosing = [&offered](int chosen) {
    return ImportQuestions{[&offered, chosen](const QStringList& records) {
                             offered = records;
                             return chosen;
                           },
                           [](const QString&) { return true; }};
  };
  EXPECT_FALSE(ImportRecipe(*form, path, choosing(-1)));
  EXPECT_EQ(offered, QStringList({"One", "Two"}));
  EXPECT_EQ(Input(InputField::kBoilTime), "2");
  ASSERT_TRUE(ImportRecipe(*form, path, choosing(1)));
  EXPECT_EQ(Input(InputField::kBoilTime), "1.5");
}

// Each companion offers the main window's own Import, Print and Save as PDF entries in its
// context menu: the same entries, so each shortcut stays one (two would cancel each other).
TEST_F(RecipeWindowTest, EachCompanionOffersTheMainWindowsFileEntries) {
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}}) {
    CompanionWindow* companion = form->CompanionWindows().Open(at);
    ASSERT_NE(companion, nullptr);
    auto* menu = companion->findChild<QMenu*>(QStringLiteral("CompanionMenu"));
    ASSERT_NE(menu, nullptr);
    for (const QString& name :
         {QStringLiteral("ImportRecipeEntry"), QStringLiteral("PrintSheetEntry"),
          QStringLiteral("SaveSheetPdfEntry")}) {
      auto* entry = form->Menu().Menu()->findChild<QAction*>(name);
      ASSERT_NE(entry, nullptr) << name.toStdString();
      EXPECT_TRUE(menu->actions().contains(entry)) << name.toStdString();
    }
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::Print), QKeySequence(QStringLiteral("Ctrl+Shift+I"))}) {
      const QList<QAction*> actions = companion->actions();
      EXPECT_EQ(std::count_if(actions.begin(), actions.end(),
                              [&keys](const QAction* a) { return a->shortcut() == keys; }),
                1)
          << keys.toString().toStdString();
    }
  }
}

// A file dropped on a companion is imported as one dropped on the main window, once its summary
// is accepted.
TEST_F(RecipeWindowTest, AFileDroppedOnACompanionIsImported) {
  CompanionWindow* water = form->CompanionWindows().Open(1);
  ASSERT_NE(water, nullptr);
  ASSERT_TRUE(water->acceptDrops());
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(kFiles + "/beerjson/Kolsh.xml")});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(water, &enter);
  EXPECT_TRUE(enter.isAccepted());
  BoxWatcher boxes;  // presses OK on the summary's question
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(water, &drop);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen().front().text, "Take these figures into the windows?");
  EXPECT_EQ(Input(InputField::kEvapRate), "21.01");
}

// The PDF's text, line by line with its blanks evened out.
QStringList PdfLines(const QString& pdf) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(pdftotext.waitForFinished(20000));
  QStringList lines;
  for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n')) {
    const QString even = line.simplified();
    if (!even.isEmpty()) lines << even;
  }
  return lines;
}

QStringList SheetLines(const std::vector<std::string>& args) {
  std::vector<std::string_view> views(args.begin(), args.end());
  cli::MemorySource source({});
  cli::StringSink out;
  cli::StringSink errors;
  EXPECT_EQ(cli::RunCli(views, source, out, errors), 0) << errors.text;
  QStringList lines;
  for (const QString& line : QString::fromStdString(out.text).split('\n')) {
    const QString even = line.simplified();
    if (!even.isEmpty()) lines << even;
  }
  return lines;
}

TEST_F(RecipeWindowTest, ThePdfHoldsTheFiguresOfTheCommandLinesSheet) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  QTemporaryDir dir;
  // The boxes of the runs while the fields are retyped one by one into the new mark are
  // answered; those of the sheet's own runs fail the test.
  BoxWatcher retyping;
  struct Case {
    UnitSystem units;
    char mark;
  };
  // A mark change rewrites no text shown: each case retypes the fields in its mark first.
  for (const Case c : {Case{UnitSystem::kUs, '.'}, Case{UnitSystem::kMetric, '.'},
                       Case{UnitSystem::kMetric, ','}, Case{UnitSystem::kUs, ','}}) {
    // The fields' texts in the new mark first, as a brewer under that locale has them.
    const QChar before = QChar::fromLatin1(DecimalMark());
    SetDecimalMark(c.mark);
    for (const InputControl& control : kInputControls) {
      QString text = Field(control.name)->Text();
      if (text.contains(before))
        Retype(control.name, text.replace(before, QChar::fromLatin1(c.mark)));
    }
    BoxWatcher boxes;
    ASSERT_TRUE(RunGuarded([&] { form->Units().SwitchTo(c.units); }, [](auto) {}))
        << UnitSystemName(c.units) << " " << c.mark;
    Retype(Control(InputField::kGrainBill).name,
           c.units == UnitSystem::kUs ? "20" : QString("9") + c.mark + "07");
    const QString pdf = dir.filePath(QStringLiteral("sheet-%1-%2.pdf")
                                         .arg(c.units == UnitSystem::kUs ? "us" : "metric")
                                         .arg(c.mark == '.' ? "dot" : "comma"));
    ASSERT_TRUE(SaveSheetPdf(brewday::MakeSheet(SheetInputsOf(*form)), pdf));
    std::vector<std::string> args;
    args.push_back("sheet");
    args.push_back("--units=" + std::string(UnitSystemName(c.units)));
    // Appended, not added: GCC 12 warns of a read past a one-character string's end here.
    args.emplace_back("--decimal-mark=").push_back(c.mark);
    for (const InputControl& control : kInputControls) {
      args.push_back("--" + std::string(Info(control.field).key) + "=" +
                     Field(control.name)->Text().toStdString());
    }
    const QStringList expected = SheetLines(args);
    EXPECT_EQ(PdfLines(pdf), expected) << UnitSystemName(c.units) << " " << c.mark;
    EXPECT_TRUE(expected.join('\n').contains(QString("Strike: ")));
    for (const SeenBox& box : boxes.Seen()) ADD_FAILURE() << box.text.toStdString();
  }
}

}  // namespace
}  // namespace hopvale::test
