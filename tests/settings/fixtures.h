// Small classes for the settings tests: an edit field with the window's text rules, a nested
// font object, an object with a property of every kind, and a form that owns them.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/exception.h"
#include "toolkit/component.h"

namespace hopvale::test {

// An edit field: assigning a different text stores it and runs OnChange once, inside the
// assignment, so a failing handler fails the assignment.
class TEdit : public TComponent {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE SetText)

 public:
  using TComponent::TComponent;
  QString Text() const { return text_; }
  void SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    ++changes;
    if (OnChange) OnChange(this);
  }

  std::function<void(TEdit*)> OnChange;
  int changes = 0;

 private:
  QString text_;
};

class TFont : public QObject {
  Q_OBJECT
  Q_PROPERTY(hopvale::TColor Color MEMBER color)
  Q_PROPERTY(int Height MEMBER height)
  Q_PROPERTY(QString Name MEMBER name)
  Q_PROPERTY(TFontPitch Pitch MEMBER pitch)
  Q_PROPERTY(int Size MEMBER size)
  Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)

 public:
  enum TFontPitch { fpDefault, fpVariable, fpFixed };
  Q_ENUM(TFontPitch)
  enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
  Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
  Q_FLAG(TFontStyles)

  using QObject::QObject;
  TFontStyles Style() const { return style; }
  void SetStyle(TFontStyles value) { style = value; }

  TColor color = TColor(0);
  int height = 0;
  QString name;
  TFontPitch pitch = fpDefault;
  int size = 0;
  TFontStyles style;
};

// Positions 0-2 plain, 3 a class, 4 plain again: reading stops at the class.
class TNested : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Alpha MEMBER alpha)
  Q_PROPERTY(QString Beta MEMBER beta)
  Q_PROPERTY(bool Gamma MEMBER gamma)
  Q_PROPERTY(hopvale::test::TEdit* Link MEMBER link)
  Q_PROPERTY(int Zeta MEMBER zeta)

 public:
  using QObject::QObject;
  int alpha = 0;
  QString beta;
  bool gamma = false;
  TEdit* link = nullptr;
  int zeta = 0;
};

// Setters that fail, with a failure of ours and with one of the standard library.
class TFailing : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Alpha MEMBER alpha)
  Q_PROPERTY(QString Boom READ Boom WRITE SetBoom)
  Q_PROPERTY(QString Crash READ Crash WRITE SetCrash)
  Q_PROPERTY(QString Delta MEMBER delta)

 public:
  using QObject::QObject;
  QString Boom() const { return boom; }
  void SetBoom(const QString&) { throw Exception("boom"); }
  QString Crash() const { return crash; }
  void SetCrash(const QString&) { throw std::runtime_error("crash"); }

  int alpha = 0;
  QString boom = "b";
  QString crash = "c";
  QString delta;
};

// One property of every kind.
class TKitchenSink : public TComponent {
  Q_OBJECT
  Q_PROPERTY(int Count MEMBER count)
  Q_PROPERTY(short Small MEMBER small)
  Q_PROPERTY(uint Unsigned MEMBER unsignedValue)
  Q_PROPERTY(hopvale::TColor Color MEMBER color)
  Q_PROPERTY(hopvale::TCursor Cursor MEMBER cursor)
  Q_PROPERTY(char Letter MEMBER letter)
  Q_PROPERTY(bool Enabled MEMBER enabled)
  Q_PROPERTY(TAlign Align MEMBER align)
  Q_PROPERTY(double Weight MEMBER weight)
  Q_PROPERTY(float Ratio MEMBER ratio)
  Q_PROPERTY(QByteArray Code MEMBER code)
  Q_PROPERTY(QString Caption MEMBER caption)
  Q_PROPERTY(TAnchors Anchors READ Anchors WRITE SetAnchors)
  Q_PROPERTY(hopvale::test::TFont* Font READ Font)
  Q_PROPERTY(hopvale::test::TEdit* Buddy MEMBER buddy)
  Q_PROPERTY(hopvale::TStrings* Lines READ Lines)
  Q_PROPERTY(hopvale::TNotifyEvent OnClick MEMBER onClick)
  Q_PROPERTY(QChar Initial MEMBER initial)
  Q_PROPERTY(std::u16string Wide MEMBER wide)
  Q_PROPERTY(QVariant Extra MEMBER extra)
  Q_PROPERTY(QPoint Where MEMBER where)
  Q_PROPERTY(qint64 Big MEMBER big)

 public:
  // A fixed underlying type, so that the out-of-range value a test stores is a valid TAlign.
  enum TAlign : int { alNone, alTop, alBottom, alLeft, alRight, alClient };
  Q_ENUM(TAlign)
  enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
  Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
  Q_FLAG(TAnchors)

  explicit TKitchenSink(QObject* owner = nullptr) : TComponent(owner) {}
  TFont* Font() const { return font.get(); }
  TAnchors Anchors() const { return anchors; }
  void SetAnchors(TAnchors value) { anchors = value; }
  TStrings* Lines() const { return lines.get(); }

  int count = 0;
  short small = 0;
  uint unsignedValue = 0;
  TColor color = TColor(0);
  TCursor cursor = TCursor(0);
  char letter = 'a';
  bool enabled = false;
  TAlign align = alNone;
  double weight = 0;
  float ratio = 0;
  QByteArray code;
  QString caption;
  TAnchors anchors;
  std::unique_ptr<TFont> font = std::make_unique<TFont>();
  TEdit* buddy = nullptr;
  std::unique_ptr<TStringList> lines = std::make_unique<TStringList>();
  TNotifyEvent onClick;
  QChar initial = u'i';
  std::u16string wide = u"wide";
  QVariant extra = 7;
  QPoint where{1, 2};
  qint64 big = 5;
};

// Names that sort only when letters fold to upper case and a name precedes its extensions.
class TSortOrder : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Tag_ MEMBER a)
  Q_PROPERTY(int TagName MEMBER b)
  Q_PROPERTY(int Tag MEMBER c)
  Q_PROPERTY(int tab MEMBER d)

 public:
  using QObject::QObject;
  int a = 0, b = 0, c = 0, d = 0;
};

// Declares Text again as a wide string, which hides the inherited string property.
class TWideEdit : public TEdit {
  Q_OBJECT
  Q_PROPERTY(std::u16string Text MEMBER wide)

 public:
  using TEdit::TEdit;
  std::u16string wide;
};

// A form with published handlers and a few named components, one of them inside a panel.
class TFixtureForm : public TForm {
  Q_OBJECT

 public:
  explicit TFixtureForm(const QString& name = "FixtureForm");

  Q_INVOKABLE void FormCreate(QObject* Sender) { lastSender = Sender; }
  Q_INVOKABLE void ButtonClick(QObject* Sender) { lastSender = Sender; }
  Q_INVOKABLE void NotAHandler(int) {}

  QObject* lastSender = nullptr;
  TEdit* editKegLoss;
  TEdit* editBatch;
  TKitchenSink* sink;
  QWidget* panel;
  TEdit* editInPanel;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
Q_DECLARE_OPERATORS_FOR_FLAGS(TKitchenSink::TAnchors)

}  // namespace hopvale::test
