// What a form and an edit field publish to a settings component, through the property texts in
// both directions, and what each assignment does to the widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <stdexcept>

#include "calc/errors.h"
#include "settings/owner_form.h"
#include "settings/property_text.h"
#include "tests/settings/property_io.h"
#include "toolkit/component.h"
#include "toolkit/published.h"
#include "toolkit/tedit.h"
#include "toolkit/tgroup_box.h"
#include "toolkit/tmask_edit.h"
#include "toolkit/tpanel.h"

namespace hopvale::test {
namespace {

// A form with a published change handler and three edits, the middle one a masked edit, and
// one more edit on a panel after them.
class EditsForm : public TForm {
  Q_OBJECT

 public:
  EditsForm() {
    setObjectName("EditsForm");
    new TEdit(new QWidget(this));
    for (TCustomEdit* edit : {first, second, third}) edit->setFocusPolicy(Qt::StrongFocus);
    first->setObjectName("First");
    second->setObjectName("Second");
    third->setObjectName("Third");
    first->setGeometry(8, 16, 121, 21);
  }

  Q_INVOKABLE void MaskEditBatchSizeChange(QObject* Sender) {
    senders.push_back(Sender);
    if (failing) throw EConvertError("'x' is not a valid floating point value");
  }
  Q_INVOKABLE void FormCreate(QObject* Sender) { senders.push_back(Sender); }

  TCustomEdit* first = new TEdit(this);
  TCustomEdit* second = new TMaskEdit(this);
  TCustomEdit* third = new TEdit(this);
  std::vector<QObject*> senders;
  bool failing = false;
};

class PublishedControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetOwnerForm(&form); }
  EditsForm form;
  TCustomEdit& edit = *form.first;
};

TEST(PublishedControls, EachKindPublishesWhatACallerBinds) {
  EXPECT_EQ(Names(TEdit::staticMetaObject),
            QStringList({"Color", "Cursor", "Enabled", "Height", "Hint", "Left", "OnChange",
                         "ReadOnly", "TabOrder", "TabStop", "Text", "Top", "Visible", "Width"}));
  EXPECT_EQ(Names(TMaskEdit::staticMetaObject), Names(TEdit::staticMetaObject));
  EXPECT_EQ(
      Names(TForm::staticMetaObject),
      QStringList({"Caption", "Color", "Cursor", "Enabled", "Height", "Hint", "Left", "OnActivate",
                   "OnCreate", "OnDestroy", "TabOrder", "TabStop", "Top", "Visible", "Width"}));
  const QStringList containers = {"Caption", "Color",    "Cursor",  "Enabled", "Height",  "Hint",
                                  "Left",    "TabOrder", "TabStop", "Top",     "Visible", "Width"};
  EXPECT_EQ(Names(TPanel::staticMetaObject), containers);
  EXPECT_EQ(Names(TGroupBox::staticMetaObject), containers);
  // A label never takes the focus: no place in the tab order.
  EXPECT_EQ(Names(TLabel::staticMetaObject),
            QStringList({"Caption", "Color", "Cursor", "Enabled", "Height", "Hint", "Left", "Top",
                         "Visible", "Width"}));
}

TEST_F(PublishedControlsTest, EditPropertiesBothWays) {
  // Each row: the text read first, the text assigned, the text read back, and what the widget
  // shows for it.
  struct Row {
    const char* property;
    const char* before;
    const char* assigned;
    const char* after;
    std::function<bool(const TCustomEdit&)> shows;
  } rows[] = {
      {"Left", "8", "30", "30", [](const auto& e) { return e.x() == 30; }},
      {"Top", "16", "$20", "32", [](const auto& e) { return e.y() == 32; }},
      {"Width", "121", "200", "200", [](const auto& e) { return e.width() == 200; }},
      {"Height", "21", "25", "25", [](const auto& e) { return e.height() == 25; }},
      {"Enabled", "1", "0", "0", [](const auto& e) { return !e.isEnabled(); }},
      {"Visible", "1", "no", "0", [](const auto& e) { return e.isHidden(); }},
      {"Color", "clWindow", "clAqua", "clAqua",
       [](const auto& e) { return e.palette().color(QPalette::Base) == QColor(0, 255, 255); }},
      {"Color", "clAqua", "$0000FF", "clRed",
       [](const auto& e) { return e.palette().color(QPalette::Base) == QColor(255, 0, 0); }},
      {"Cursor", "crDefault", "crIBeam", "crIBeam",
       [](const auto& e) { return e.cursor().shape() == Qt::IBeamCursor; }},
      {"Hint", "", "Grain bill, pounds", "Grain bill, pounds",
       [](const auto& e) { return e.toolTip() == "Grain bill, pounds"; }},
      {"TabStop", "1", "0", "0", [](const auto& e) { return e.focusPolicy() == Qt::ClickFocus; }},
      {"ReadOnly", "0", "1", "1", [](const auto& e) { return e.isReadOnly(); }},
      {"Text", "", "22.05", "22.05", [](const auto& e) { return e.Text() == "22.05"; }},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Out(edit, row.property), row.before) << row.property;
    In(edit, row.property, row.assigned);
    EXPECT_EQ(Out(edit, row.property), row.after) << row.property;
    EXPECT_TRUE(row.shows(edit)) << row.property;
  }
}

TEST_F(PublishedControlsTest, TabOrderIsThePlaceAmongTheSiblings) {
  EXPECT_EQ(Out(*form.first, "TabOrder"), "0");
  EXPECT_EQ(Out(*form.third, "TabOrder"), "2");
  In(*form.third, "TabOrder", "0");
  EXPECT_EQ(Out(*form.third, "TabOrder"), "0");
  EXPECT_EQ(Out(*form.first, "TabOrder"), "1");
  EXPECT_EQ(Out(*form.second, "TabOrder"), "2");
  EXPECT_EQ(form.third->nextInFocusChain(), form.first);
  In(*form.third, "TabOrder", "99");  // past the end: last
  EXPECT_EQ(Out(*form.third, "TabOrder"), "2");
  EXPECT_EQ(Out(form, "TabOrder"), "-1");  // a window has no place among siblings
}

TEST_F(PublishedControlsTest, OnChangeBindsAPublishedHandlerOfTheForm) {
  EXPECT_EQ(Out(edit, "OnChange"), "");
  In(edit, "OnChange", "maskeditbatchsizechange");
  EXPECT_EQ(Out(edit, "OnChange"), "MaskEditBatchSizeChange");
  edit.SetText("1");
  EXPECT_EQ(form.senders, std::vector<QObject*>{&edit});
  In(edit, "OnChange", "NoSuchHandler");  // names nothing: the handler stays
  EXPECT_EQ(Out(edit, "OnChange"), "MaskEditBatchSizeChange");

  // A failing handler run by a loaded text: the text is taken, the failure stops in the
  // conversion, with no guard in the setter.
  form.failing = true;
  In(edit, "Text", "x");
  EXPECT_EQ(edit.Text(), "x");
  EXPECT_EQ(form.senders.size(), 2u);
  EXPECT_THROW(edit.SetText("y"), EConvertError);  // called directly it passes through
}

TEST_F(PublishedControlsTest, FormPropertiesBothWays) {
  form.setGeometry(40, 60, 300, 200);
  EXPECT_EQ(Out(form, "Left"), QString::number(form.x()));
  In(form, "Left", "120");
  In(form, "Top", "90");
  In(form, "Width", "320");
  In(form, "Height", "210");
  EXPECT_EQ(form.pos(), QPoint(120, 90));
  EXPECT_EQ(form.size(), QSize(320, 210));  // no frame yet: outer and inner size agree
  EXPECT_EQ(Out(form, "Width"), "320");

  In(form, "Caption", "Maltwick");
  EXPECT_EQ(form.windowTitle(), "Maltwick");
  EXPECT_EQ(Out(form, "Caption"), "Maltwick");
  EXPECT_EQ(Out(form, "Color"), "clBtnFace");
  In(form, "Color", "clWhite");
  EXPECT_EQ(form.palette().color(form.backgroundRole()), QColor(255, 255, 255));
  In(form, "Cursor", "crHourGlass");
  EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(Out(form, "Cursor"), "crHourGlass");
  In(form, "Hint", "water");
  EXPECT_EQ(form.toolTip(), "water");
  EXPECT_EQ(Out(form, "Visible"), "0");
  In(form, "Enabled", "0");
  EXPECT_EQ(Out(form, "Enabled"), "0");
  EXPECT_FALSE(edit.isEnabled());  // the form's state reaches its controls

  In(form, "OnCreate", "FORMCREATE");
  EXPECT_EQ(Out(form, "OnCreate"), "FormCreate");
  EXPECT_EQ(Out(form, "OnDestroy"), "");
  form.DoCreate();
  form.DoDestroy();  // no handler: nothing runs
  EXPECT_EQ(form.senders, std::vector<QObject*>{&form});
}

}  // namespace
}  // namespace hopvale::test

#include "published_controls_test.moc"
