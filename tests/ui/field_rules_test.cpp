// The text and change-event rules of a field, on its own and inside the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "calc/errors.h"
#include "calc/water_fields.h"
#include "tests/ui/box_watcher.h"
#include "toolkit/tedit.h"
#include "toolkit/tmask_edit.h"
#include "ui/water_usage.h"
#include "ui/window_fields.h"

namespace hopvale::test {
namespace {

// The handler a test binds to a field: runs body for each change event.
class ChangeHandler : public QObject {
  Q_OBJECT

 public:
  TNotifyEvent Bind(std::function<void(QObject*)> handlerBody) {
    body = std::move(handlerBody);
    return {this, *FindPublishedMethod(metaObject(), u"Change")};
  }
  Q_INVOKABLE void Change(QObject* Sender) { body(Sender); }

 private:
  std::function<void(QObject*)> body;
};

// A shown field whose handler counts its calls and records its Sender.
template <typename Field>
class FieldRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field.SetText("10.0");
    field.SetOnChange(handler.Bind([this](QObject* sender) {
      ++calls;
      senders.push_back(sender);
      textsSeen.push_back(field.Text());
    }));
  }
  void Show() {
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    field.setFocus(Qt::MouseFocusReason);
  }

  Field field;
  ChangeHandler handler;
  int calls = 0;
  std::vector<QObject*> senders;
  std::vector<QString> textsSeen;
};

using FieldKinds = ::testing::Types<TEdit, TMaskEdit>;
TYPED_TEST_SUITE(FieldRulesTest, FieldKinds);

TYPED_TEST(FieldRulesTest, EqualTextDoesNothingOtherTextFiresOnceBeforeReturning) {
  this->field.SetText("10.0");
  EXPECT_EQ(this->calls, 0);
  this->field.SetText("10");
  EXPECT_EQ(this->calls, 1);
  EXPECT_EQ(this->textsSeen, std::vector<QString>{"10"}) << "the handler sees the new text";
  EXPECT_EQ(this->senders, std::vector<QObject*>{&this->field});
  this->field.SetText("10 ");  // no trimming: a blank makes it another text
  this->field.SetText("");
  EXPECT_EQ(this->calls, 3);
  EXPECT_EQ(this->field.Text(), "");
}

TYPED_TEST(FieldRulesTest, TextPropertyFollowsTheSameRules) {
  EXPECT_EQ(this->field.property("Text").toString(), "10.0");
  EXPECT_TRUE(this->field.setProperty("Text", "10.0"));
  EXPECT_EQ(this->calls, 0);
  EXPECT_TRUE(this->field.setProperty("Text", "abc"));
  EXPECT_EQ(this->calls, 1);
  EXPECT_EQ(this->field.Text(), "abc");
}

TYPED_TEST(FieldRulesTest, HandlerFailureComesBackOutOfTheAssignment) {
  this->field.SetOnChange(this->handler.Bind(
      [](QObject*) { throw EConvertError("'x' is not a valid floating point value"); }));
  EXPECT_THROW(this->field.SetText("x"), EConvertError);
  EXPECT_EQ(this->field.Text(), "x") << "the text stays assigned";
}

TYPED_TEST(FieldRulesTest, LongTextIsKeptWholeAndShownFromItsStart) {
  // As long as a field takes (longer ones are refused: frame_faults_test.cpp).
  const QString longText(kMaxFieldBytes, QLatin1Char('9'));
  this->field.SetText(longText);
  EXPECT_EQ(this->field.Text(), longText);
  EXPECT_EQ(this->field.cursorPosition(), 0);
}

TYPED_TEST(FieldRulesTest, EveryUserEditFiresOnce) {
  this->Show();
  QTest::keyClick(&this->field, Qt::Key_End);
  QTest::keyClick(&this->field, Qt::Key_5);  // typing
  EXPECT_EQ(this->calls, 1);
  QTest::keyClick(&this->field, Qt::Key_Backspace);  // deleting
  EXPECT_EQ(this->calls, 2);
  QTest::keyClick(&this->field, Qt::Key_Z, Qt::ControlModifier);  // undo
  EXPECT_EQ(this->calls, 3);
  EXPECT_EQ(this->field.Text(), "10.05");
  QTest::keyClick(&this->field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&this->field, Qt::Key_X, Qt::ControlModifier);  // cut
  EXPECT_EQ(this->calls, 4);
  EXPECT_EQ(this->field.Text(), "");
  QTest::keyClick(&this->field, Qt::Key_V, Qt::ControlModifier);  // paste
  EXPECT_EQ(this->calls, 5);
  EXPECT_EQ(this->field.Text(), "10.05");
  EXPECT_EQ(this->senders.back(), &this->field);
  QTest::keyClick(&this->field, Qt::Key_Left);  // moving the caret changes nothing
  EXPECT_EQ(this->calls, 5);
}

TYPED_TEST(FieldRulesTest, UserEditFailureIsShownInTheBoxAndTheTypedTextStays) {
  this->Show();
  this->field.SetOnChange(this->handler.Bind([](QObject*) { throw EOverflow(); }));
  BoxWatcher boxes;
  QTest::keyClick(&this->field, Qt::Key_End);
  QTest::keyClick(&this->field, Qt::Key_7);
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(boxes.Seen().front().text, "Floating point overflow.");
  EXPECT_EQ(this->field.Text(), "10.07");
  this->field.SetOnChange(
      this->handler.Bind([](QObject*) { throw std::runtime_error("not ours"); }));
  QTest::keyClick(&this->field, Qt::Key_8);
  ASSERT_EQ(boxes.Seen().size(), 2u) << "any failure stops at the first frame of ours";
  EXPECT_EQ(this->field.Text(), "10.078");
}

TEST(FieldRulesInWindowTest, BuildingTheWindowFiresNoChangeEvent) {
  TWaterUsageForm form;  // a change event would have run the calculation over the placeholders
  for (const ResultControl& control : kResultControls) {
    const QString name = QString::fromUtf8(control.name.data(), control.name.size());
    EXPECT_EQ(form.findChild<TCustomEdit*>(name)->Text().toStdString(), control.placeholder);
  }
  form.MaskEditBatchSize->SetText("10.0");
  EXPECT_EQ(form.EditAfterKeg->Text(), "EditAfterKeg") << "equal text runs nothing";
  form.MaskEditBatchSize->SetText("10");
  EXPECT_EQ(form.EditAfterKeg->Text(), "40") << "assignment runs the calculation at once";
}

TEST(FieldRulesInWindowTest, HandlersArePublishedForLookupByName) {
  TWaterUsageForm form;
  const QMetaObject* meta = form.metaObject();
  for (const char* handler :
       {"MaskEditBatchSizeChange(QObject*)", "FormCreate(QObject*)", "FormDestroy(QObject*)"}) {
    EXPECT_GE(meta->indexOfMethod(handler), 0) << handler;
  }
  EXPECT_TRUE(QMetaObject::invokeMethod(&form, "MaskEditBatchSizeChange", Q_ARG(QObject*, &form)));
  EXPECT_EQ(form.EditStrikeTemp->Text(), "160.857468581293");
  EXPECT_EQ(WaterUsageForm, &form);
}

}  // namespace
}  // namespace hopvale::test

#include "field_rules_test.moc"
