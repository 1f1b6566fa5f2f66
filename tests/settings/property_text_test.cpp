// Property texts in both directions over the fixtures' properties of every kind.
#include <gtest/gtest.h>

#include "calc/errors.h"
#include "settings/errors.h"
#include "settings/owner_form.h"
#include "settings/property_text.h"
#include "settings/value_text.h"
#include "tests/settings/fixtures.h"
#include "tests/settings/property_io.h"
#include "toolkit/component.h"
#include "toolkit/property_access.h"
#include "toolkit/published.h"

namespace hopvale {
namespace {

using test::In;
using test::Names;
using test::Out;
using test::TEdit;
using test::TFont;
using test::TKitchenSink;

class PropertyTextTest : public ::testing::Test {
 protected:
  void SetUp() override { SetOwnerForm(&form); }
  test::TFixtureForm form;
  TKitchenSink& sink = *form.sink;
};

TEST(PropertyList, OwnClassesOnlySortedWithLettersFoldedUp) {
  EXPECT_EQ(
      Names(TKitchenSink::staticMetaObject),
      QStringList({"Align",  "Anchors", "Buddy", "Caption", "Code",    "Color",    "Count",
                   "Cursor", "Enabled", "Extra", "Font",    "Initial", "Letter",   "Lines",
                   "Name",   "OnClick", "Ratio", "Small",   "Tag",     "Unsigned", "Weight"}));
  EXPECT_EQ(Names(test::TSortOrder::staticMetaObject),
            QStringList({"tab", "Tag", "TagName", "Tag_"}));
  // None of QWidget's properties: only what the form classes declare themselves.
  EXPECT_EQ(
      Names(test::TFixtureForm::staticMetaObject),
      QStringList({"Caption", "Color", "Cursor", "Enabled", "Height", "Hint", "Left", "OnActivate",
                   "OnCreate", "OnDestroy", "TabOrder", "TabStop", "Top", "Visible", "Width"}));
  // Types of no kind (QPoint, 64-bit integers) are not published at all.
  for (const char16_t* name : {u"Where", u"Big"}) {
    EXPECT_FALSE(FindPublishedProperty(&TKitchenSink::staticMetaObject, name));
  }
  // The descendant's wide-string Text hides the inherited string Text.
  EXPECT_EQ(Names(test::TWideEdit::staticMetaObject), QStringList({"Name", "Tag"}));
}

TEST_F(PropertyTextTest, EachKindToText) {
  sink.count = -5;
  sink.color = TColor(static_cast<std::int32_t>(0x8000000F));
  sink.cursor = TCursor(-1);
  sink.letter = 'Q';
  sink.enabled = true;
  sink.align = TKitchenSink::alClient;
  sink.weight = 0.1;
  sink.ratio = 2.5f;
  sink.code = "bytes";
  sink.caption = "ends in |";
  sink.anchors = TKitchenSink::akBottom | TKitchenSink::akLeft;
  sink.buddy = form.editKegLoss;
  sink.lines->SetText("first\r\nsecond\r\n");
  EXPECT_EQ(Out(sink, "Count"), "-5");
  EXPECT_EQ(Out(sink, "Color"), "clBtnFace");
  EXPECT_EQ(Out(sink, "Cursor"), "-1");
  EXPECT_EQ(Out(sink, "Letter"), "Q");
  EXPECT_EQ(Out(sink, "Enabled"), "1");
  EXPECT_EQ(Out(sink, "Align"), "alClient");
  EXPECT_EQ(Out(sink, "Weight"), "0.1");
  EXPECT_EQ(Out(sink, "Ratio"), "2.5");
  EXPECT_EQ(Out(sink, "Code"), "bytes");
  EXPECT_EQ(Out(sink, "caption"), "ends in |");
  EXPECT_EQ(Out(sink, "Anchors"), "[akLeft,akBottom]");
  EXPECT_EQ(Out(sink, "Buddy"), "EditKegLoss");
  EXPECT_EQ(Out(sink, "Lines"), "first|second");
  EXPECT_EQ(Out(sink, "Initial"), "");
  EXPECT_EQ(Out(sink, "Extra"), "");

  sink.color = TColor(0x02FF00FF);
  sink.cursor = TCursor(-11);
  sink.align = TKitchenSink::TAlign(42);
  sink.anchors = {};
  sink.lines->Clear();
  EXPECT_EQ(Out(sink, "Color"), "50266367");
  EXPECT_EQ(Out(sink, "Cursor"), "crHourGlass");
  EXPECT_EQ(Out(sink, "Align"), "alNone");
  EXPECT_EQ(Out(sink, "Anchors"), "[]");
  EXPECT_EQ(Out(sink, "Lines"), "");
}

TEST_F(PropertyTextTest, WholeObjectTextInListOrder) {
  TFont& font = *sink.font;
  font.color = TColor(static_cast<std::int32_t>(0x80000008));
  font.height = -11;
  font.name = "MS Sans Serif";
  font.size = 8;
  EXPECT_EQ(Out(sink, "Font"), "clWindowText|-11|MS Sans Serif|fpDefault|8|[]");

  sink.buddy = form.editKegLoss;
  EXPECT_EQ(PropertiesToText(&sink, nullptr),
            "alNone|[]|EditKegLoss|||clBlack|0|crDefault|0||clWindowText|-11|MS Sans "
            "Serif|fpDefault|8|[]||a||Sink||0|0|0|0|0");
}

TEST_F(PropertyTextTest, FailuresOfPropertiesToText) {
  EXPECT_THROW(Out(sink, "Buddy"), EPropertyError);  // no object
  sink.buddy = form.editKegLoss;
  EXPECT_THROW(Out(sink, "Wide"), EPropertyError);  // wide strings have no text
  sink.buddy = nullptr;
  EXPECT_THROW(PropertiesToText(&sink, nullptr), EPropertyError);  // at any depth
  test::TNested nested;
  EXPECT_THROW(PropertiesToText(&nested, nullptr), EPropertyError);
}

TEST_F(PropertyTextTest, MethodText) {
  EXPECT_EQ(Out(sink, "OnClick"), "");
  const auto handler = FindPublishedMethod(form.metaObject(), u"formcreate");
  ASSERT_TRUE(handler);
  sink.onClick = TNotifyEvent{&form, *handler};
  EXPECT_EQ(Out(sink, "OnClick"), "FormCreate");
  CallNotifyEvent(sink.onClick, &sink);
  EXPECT_EQ(form.lastSender, &sink);
  // A method of the wrong shape is no published handler.
  const QMetaObject* cls = form.metaObject();
  sink.onClick = TNotifyEvent{&form, cls->method(cls->indexOfMethod("NotAHandler(int)"))};
  EXPECT_EQ(Out(sink, "OnClick"), "");
}

TEST_F(PropertyTextTest, BooleanFromText) {
  for (const char* text : {"True", "yes", "1", "t", "Y"}) {
    sink.enabled = false;
    In(sink, "Enabled", text);
    EXPECT_TRUE(sink.enabled) << text;
  }
  for (const char* text : {"False", "no", "0", " 1", "x"}) {
    sink.enabled = true;
    In(sink, "Enabled", text);
    EXPECT_FALSE(sink.enabled) << text;
  }
  for (bool before : {false, true}) {
    sink.enabled = before;
    In(sink, "Enabled", "");
    EXPECT_EQ(sink.enabled, before);
  }
}

TEST_F(PropertyTextTest, IntegerFromText) {
  struct Case {
    const char* text;
    int expected;  // 99 = unchanged
  } cases[] = {{"", 99},
               {"12abc", 99},
               {"$1F", 31},
               {"  42", 42},
               {"-7", -7},
               {"+8", 8},
               {"-$10", -16},
               {"4294967296", 99},
               {"$", 99},
               {"1 ", 99},
               {"-2147483648", INT_MIN}};
  for (const Case& c : cases) {
    sink.count = 99;
    In(sink, "Count", c.text);
    EXPECT_EQ(sink.count, c.expected) << c.text;
  }
  sink.small = 5;
  In(sink, "Small", "70000");  // does not fit a short
  EXPECT_EQ(sink.small, 5);
  In(sink, "Small", "-32768");
  EXPECT_EQ(sink.small, -32768);
  In(sink, "Unsigned", "$FFFFFFFF");
  EXPECT_EQ(sink.unsignedValue, 0xFFFFFFFFu);
  EXPECT_EQ(Out(sink, "Unsigned"), "4294967295");

  In(sink, "Color", "clbtnface");
  EXPECT_EQ(static_cast<std::uint32_t>(sink.color), 0x8000000Fu);
  In(sink, "Color", "$FF");
  EXPECT_EQ(sink.color, 0xFF);
  In(sink, "Color", "-2147483633");
  EXPECT_EQ(Out(sink, "Color"), "clBtnFace");
  In(sink, "Cursor", "CRHOURGLASS");
  EXPECT_EQ(sink.cursor, -11);
  In(sink, "Cursor", "clRed");  // a colour is no cursor
  EXPECT_EQ(sink.cursor, -11);
}

TEST_F(PropertyTextTest, OtherScalarKindsFromText) {
  In(sink, "Letter", "xyz");
  EXPECT_EQ(sink.letter, 'x');
  In(sink, "Letter", "");
  EXPECT_EQ(sink.letter, 'x');

  In(sink, "Align", "ALCLIENT");
  EXPECT_EQ(sink.align, TKitchenSink::alClient);
  In(sink, "Align", "nowhere");
  EXPECT_EQ(sink.align, TKitchenSink::alClient);

  In(sink, "Weight", "2.5");
  EXPECT_EQ(sink.weight, 2.5);
  In(sink, "Weight", "abc");
  EXPECT_EQ(sink.weight, 2.5);
  In(sink, "Weight", "1e400");  // beyond double: overflow, unchanged
  EXPECT_EQ(sink.weight, 2.5);
  In(sink, "Ratio", "0.1");
  EXPECT_EQ(sink.ratio, 0.1f);

  sink.caption = "was";
  In(sink, "Caption", "a|b");
  EXPECT_EQ(sink.caption, "a|b");
  In(sink, "Caption", "");
  EXPECT_EQ(sink.caption, "");
  In(sink, "Code", "raw");
  EXPECT_EQ(sink.code, "raw");

  // Kinds that take nothing from text.
  In(sink, "Extra", "5");
  In(sink, "Initial", "z");
  EXPECT_EQ(sink.extra, QVariant(7));
  EXPECT_EQ(sink.initial, u'i');
}

TEST_F(PropertyTextTest, SetFromText) {
  using A = TKitchenSink;
  struct Case {
    const char* text;
    A::TAnchors expected;
  } cases[] = {{"[akLeft,akTop]", A::akLeft | A::akTop},
               {"akTop akLeft", A::akLeft | A::akTop},
               {"xakLeftx", A::akLeft},
               {"[akleft]", {}},
               {"", {}}};
  for (const Case& c : cases) {
    sink.anchors = A::akRight;
    In(sink, "Anchors", c.text);
    EXPECT_EQ(sink.anchors, c.expected) << c.text;
  }
  const QMetaEnum anchors = QMetaEnum::fromType<A::TAnchors>();
  EXPECT_EQ(SetToText(0xFFFFFFFF, anchors), "[akLeft,akTop,akRight,akBottom]");
  EXPECT_EQ(EnumValueName(-1, QMetaEnum::fromType<A::TAlign>()), "alNone");
  EXPECT_EQ(EnumValueName(3, QMetaEnum::fromType<A::TAlign>()), "alLeft");
}

TEST_F(PropertyTextTest, ClassFromText) {
  In(sink, "Buddy", "editkegloss");
  EXPECT_EQ(sink.buddy, form.editKegLoss);
  In(sink, "Buddy", "editinpanel");  // owned through a panel
  EXPECT_EQ(sink.buddy, form.editInPanel);
  In(sink, "Buddy", "Panel1");  // a component, but no TEdit
  EXPECT_EQ(sink.buddy, form.editInPanel);
  In(sink, "Buddy", "");
  EXPECT_EQ(sink.buddy, form.editInPanel);

  // Not a component name: the text goes to the object the property holds.
  In(sink, "Font", "clRed|12|Arial|fpFixed|9|[fsBold,fsItalic]");
  const TFont& font = *sink.font;
  EXPECT_EQ(font.color, 0x0000FF);
  EXPECT_EQ(font.height, 12);
  EXPECT_EQ(font.name, "Arial");
  EXPECT_EQ(font.pitch, TFont::fpFixed);
  EXPECT_EQ(font.size, 9);
  EXPECT_EQ(font.style, TFont::fsBold | TFont::fsItalic);

  In(sink, "Lines", "a|b|");
  EXPECT_EQ(sink.lines->Lines(), QStringList({"a", "b"}));
}

TEST_F(PropertyTextTest, MethodFromText) {
  In(sink, "OnClick", "formcreate");
  EXPECT_EQ(sink.onClick.object, &form);
  EXPECT_EQ(sink.onClick.method.name(), "FormCreate");
  for (const char* text : {"", "NotAHandler", "Nope", "FormCreateX"}) {
    In(sink, "OnClick", text);
    EXPECT_EQ(sink.onClick.method.name(), "FormCreate") << text;
  }
  In(sink, "OnClick", "BUTTONCLICK");
  EXPECT_EQ(sink.onClick.method.name(), "ButtonClick");
}

TEST_F(PropertyTextTest, StringListRoundTrip) {
  TStringList list;
  list.Add("a");
  list.Add("");
  const QString text = PropertiesToText(&list, nullptr);
  EXPECT_EQ(text, "a|");
  TextToProperties(&list, nullptr, text);
  EXPECT_EQ(list.Lines(), QStringList({"a"}));
  list.SetText("x\ry\r\n\nz");
  EXPECT_EQ(list.Lines(), QStringList({"x", "y", "", "z"}));
}

TEST_F(PropertyTextTest, WholeObjectWithFewerFields) {
  TFont& font = *sink.font;
  font.name = "Arial";
  font.pitch = TFont::fpFixed;
  font.size = 9;
  font.style = TFont::fsBold;
  TextToProperties(&font, nullptr, " clRed | 12 ");
  EXPECT_EQ(font.color, 0x0000FF);
  EXPECT_EQ(font.height, 12);
  EXPECT_EQ(font.name, "");                     // strings empty
  EXPECT_EQ(font.pitch, TFont::fpFixed);        // no such name: unchanged
  EXPECT_EQ(font.size, 9);                      // integers unchanged
  EXPECT_EQ(font.style, TFont::TFontStyles());  // sets empty
}

TEST_F(PropertyTextTest, WholeObjectStopsAtClassKind) {
  test::TNested nested;
  TextToProperties(&nested, nullptr, "5|x|1|EditKegLoss|9");
  EXPECT_EQ(nested.alpha, 5);
  EXPECT_EQ(nested.beta, "x");
  EXPECT_TRUE(nested.gamma);
  EXPECT_EQ(nested.link, nullptr);
  EXPECT_EQ(nested.zeta, 0);
}

TEST_F(PropertyTextTest, FailingSettersCostOnlyTheirProperty) {
  test::TFailing failing;
  TextToProperties(&failing, nullptr, "1|x|y|z");
  EXPECT_EQ(failing.alpha, 1);
  EXPECT_EQ(failing.boom, "b");
  EXPECT_EQ(failing.crash, "c");
  EXPECT_EQ(failing.delta, "z");

  // A change event that fails inside the assignment: the text is taken, the failure dropped.
  TEdit& edit = *form.editKegLoss;
  edit.OnChange = [](TEdit*) { throw EConvertError("'x' is not a valid floating point value"); };
  In(edit, "Text", "x");
  EXPECT_EQ(edit.Text(), "x");
  EXPECT_EQ(edit.changes, 1);
  In(edit, "Text", "x");  // same text: no change event
  EXPECT_EQ(edit.changes, 1);
  // Called directly, the same setter lets the failure through.
  EXPECT_THROW(edit.SetText("y"), EConvertError);
}

}  // namespace
}  // namespace hopvale
