// A window beside the main one, as the mash schedule and the water chemistry are built: it opens
// from the main window's menu and shortcut, follows each keystroke there in its quantities and
// its unit system, tells faults inline, and keeps its fields in the main window's one write of
// the store.
#include <QFormLayout>
#include <QMenu>

#include "calc/number_text.h"
#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"
#include "companion/companion_window.h"
#include "companion/message_line.h"
#include "registry/reg_file_format.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"
#include "toolkit/tcustom_edit.h"

namespace hopvale::test {
namespace {

// Mash water times a typed factor: enough to show what a companion follows and keeps.
class ScaledWaterWindow : public CompanionWindow {
 public:
  explicit ScaledWaterWindow(QWidget* owner)
      : CompanionWindow(owner, QStringLiteral("ScaledWaterForm"), QStringLiteral("Scaled Water"),
                        "Scaled Water") {
    auto* form = new QFormLayout(this);
    factor_ =
        AddInput(form, {"EditFactor", QStringLiteral("Factor"), "Factor", Measure::kSame, "2"});
    volume_ = AddInput(
        form, {"EditVolume", QStringLiteral("Volume"), "Volume", Measure::kGallons, "1.5"});
    result_ = AddResultCell(this, "EditScaled", QStringLiteral("Scaled mash water"));
    form->addRow(QStringLiteral("Scaled mash water"), result_);
    message_ = AddMessage(this, "FactorMessage");
    form->addRow(message_);
  }

  QLineEdit* result_;
  MessageLine* message_;
  TCustomEdit* factor_;
  TCustomEdit* volume_;

 protected:
  void Recompute() override {
    std::string shown, full;
    QString message;
    try {
      const std::optional<Extended80>& mash = Held().Of(ResultField::kMashWater);
      if (!mash) throw Exception("the mash water is not known");
      const Extended80 scaled = *mash * TextToNumber(factor_->Text().toStdString());
      const Extended80 view =
          Units() == UnitSystem::kMetric ? UsToMetric(Measure::kGallons, scaled) : scaled;
      shown = RoundedText(view, 2);
      full = NumberToText(view);
    } catch (const Exception& e) {
      message = QString::fromStdString(e.Message());
    }
    ShowResult(result_, shown, full);
    message_->Show(message);
  }
};

class CompanionWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Register();
  }
  void Register() {
    at_ = form->CompanionWindows().Add([](QWidget* owner) { return new ScaledWaterWindow(owner); });
    entry_ = form->Menu().AddEntry(QStringLiteral("&Scaled Water"),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Y")),
                                   [this] { form->CompanionWindows().Open(at_); });
  }
  ScaledWaterWindow* Companion() const {
    return static_cast<ScaledWaterWindow*>(form->CompanionWindows().Opened(at_));
  }
  std::size_t at_ = 0;
  QAction* entry_ = nullptr;
};

TEST_F(CompanionWindowTest, OpensByShortcutAndMenuAndFollowsEveryKeystroke) {
  EXPECT_EQ(Companion(), nullptr);
  QTest::keyClick(form, Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(Companion(), nullptr);
  EXPECT_TRUE(Companion()->isVisible());
  // 7.315 gallons of mash water, twice.
  EXPECT_EQ(Companion()->result_->text(), "14.63");
  EXPECT_EQ(Companion()->result_->toolTip(), "14.6300000000047");
  EXPECT_EQ(Companion()->result_->accessibleDescription(), "14.6300000000047");

  Retype("MaskEditGrainBill", "11");
  EXPECT_EQ(Companion()->result_->text(), "7.32");

  // A fault in the main window leaves the result empty, with the reason beside it.
  BoxWatcher boxes;
  Retype("MaskEditThickness", "x");
  EXPECT_EQ(Companion()->result_->text(), "");
  EXPECT_TRUE(Companion()->message_->isVisibleTo(Companion()));
  EXPECT_EQ(Companion()->message_->text(), "the mash water is not known");

  Companion()->hide();
  // Between the unit systems and Help, the windows' own group.
  const QList<QAction*> entries = form->Menu().Menu()->actions();
  const auto at = entries.indexOf(entry_);
  qsizetype help = -1;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (entries.at(i)->text() == "&Help") help = i;
  }
  EXPECT_GT(at, 2);         // after the two unit systems and their line
  EXPECT_LT(at, help - 1);  // before Help's line
  EXPECT_EQ(entry_->text(), "&Scaled Water");
  entry_->trigger();
  EXPECT_TRUE(Companion()->isVisible());
}

TEST_F(CompanionWindowTest, ConvertsItsFieldsWithTheMainWindowsUnits) {
  form->CompanionWindows().Open(at_);
  RunGuarded([&] { form->Units().SwitchTo(UnitSystem::kMetric); });
  EXPECT_EQ(Companion()->volume_->Text(), "5.68");
  EXPECT_EQ(Companion()->factor_->Text(), "2");
  EXPECT_EQ(Companion()->result_->text(), "55.29");  // 2.77 L/kg of 9.98 kg, twice
  RunGuarded([&] { form->Units().SwitchTo(UnitSystem::kUs); });
  EXPECT_EQ(Companion()->volume_->Text(), "1.5");
}

TEST_F(CompanionWindowTest, FieldsAreKeptInTheMainWindowsSaveAndComeBack) {
  form->CompanionWindows().Open(at_);
  Companion()->factor_->setFocus();
  QTest::keyClick(Companion()->factor_, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Companion()->factor_, "3");
  EXPECT_EQ(Companion()->result_->text(), "21.95");
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Scaled Water", "Factor"), "3");
  EXPECT_EQ(Stored("Scaled Water", "Units"), "us");
  EXPECT_EQ(Stored("Mash Data", "Grain Bill"), "22.0");

  form = CreateMainWindow();
  Register();
  form->CompanionWindows().Open(at_);
  EXPECT_EQ(Companion()->factor_->Text(), "3");
  EXPECT_EQ(Companion()->result_->text(), "21.95");
}

TEST_F(CompanionWindowTest, ACompanionNeverOpenedLeavesItsKeyAlone) {
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_FALSE(Stored("Scaled Water", "Factor").has_value());
}

}  // namespace
}  // namespace hopvale::test
