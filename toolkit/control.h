// The properties that a visible control and a form publish to a settings component besides
// their own: place and size, Enabled, Visible, Color, Cursor, Hint, TabOrder and TabStop.
// TControl<Base> gives a Qt widget class their accessors, and HOPVALE_CONTROL_PROPERTIES (with
// HOPVALE_TAB_PROPERTIES where the control can take the focus) in its class body publishes them
// (moc reads no template), see TForm, TCustomEdit and TLabel.
#pragma once

#include <QWidget>
#include <cstdint>

namespace hopvale {

// A colour number 0x00BBGGRR, or 0x800000nn for system colour n (shown in the matching colour
// of the application's palette). Plain enumerations on purpose (no Q_ENUM): the property text
// conversion treats them as integers and recognises them by their type names.
enum TColor : std::int32_t {};
enum TCursor : std::int16_t {};

inline constexpr TColor clAqua = TColor(0xFFFF00);
inline constexpr TColor clWindow = TColor(static_cast<std::int32_t>(0x80000005));
inline constexpr TColor clBtnFace = TColor(static_cast<std::int32_t>(0x8000000F));
inline constexpr TCursor crDefault = TCursor(0);

// The accessors behind the published properties, for any widget. Left/Top/Width/Height are the
// outer frame of a window and the geometry in the parent of any other widget. Enabled and
// Visible are the widget's own state, whatever its parent's. TabOrder is the position among
// the siblings that publish one, in the focus chain after their parent (-1 for a window);
// setting it moves the widget there, clamped to the siblings' range. Where those siblings are
// the window's only tab stops the chain is a cycle that Qt keeps as it is, so their order can
// only be turned round, not started elsewhere. TabStop is whether Tab reaches the widget.
namespace control {
int Left(const QWidget& widget);
void SetLeft(QWidget& widget, int left);
int Top(const QWidget& widget);
void SetTop(QWidget& widget, int top);
int Width(const QWidget& widget);
void SetWidth(QWidget& widget, int width);
int Height(const QWidget& widget);
void SetHeight(QWidget& widget, int height);
bool Enabled(const QWidget& widget);
bool Visible(const QWidget& widget);
// Paints the widget's background role in color. Never fails.
void ApplyColor(QWidget& widget, TColor color);
// Shows cursor over the widget; crDefault: the parent's. Never fails.
void ApplyCursor(QWidget& widget, TCursor cursor);
int TabOrder(const QWidget& widget);
void SetTabOrder(QWidget& widget, int position);
bool TabStop(const QWidget& widget);
void SetTabStop(QWidget& widget, bool stop);
}  // namespace control

// The Q_PROPERTY lines of the accessors above, for the class body of each control class that
// publishes them (moc expands the macros as the compiler does): every control publishes
// HOPVALE_CONTROL_PROPERTIES, a control that can take the focus HOPVALE_TAB_PROPERTIES too.
#define HOPVALE_CONTROL_PROPERTIES                                \
  Q_PROPERTY(hopvale::TColor Color READ Color WRITE SetColor)     \
  Q_PROPERTY(hopvale::TCursor Cursor READ Cursor WRITE SetCursor) \
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)          \
  Q_PROPERTY(int Height READ Height WRITE SetHeight)              \
  Q_PROPERTY(QString Hint READ Hint WRITE SetHint)                \
  Q_PROPERTY(int Left READ Left WRITE SetLeft)                    \
  Q_PROPERTY(int Top READ Top WRITE SetTop)                       \
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)          \
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
#define HOPVALE_TAB_PROPERTIES                             \
  Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder) \
  Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)

template <typename Base>  // QWidget or one of its descendants
class TControl : public Base {
 public:
  using Base::Base;

  int Left() const { return control::Left(*this); }
  void SetLeft(int left) { control::SetLeft(*this, left); }
  int Top() const { return control::Top(*this); }
  void SetTop(int top) { control::SetTop(*this, top); }
  int Width() const { return control::Width(*this); }
  void SetWidth(int width) { control::SetWidth(*this, width); }
  int Height() const { return control::Height(*this); }
  void SetHeight(int height) { control::SetHeight(*this, height); }
  bool Enabled() const { return control::Enabled(*this); }
  void SetEnabled(bool enabled) { this->setEnabled(enabled); }
  bool Visible() const { return control::Visible(*this); }
  void SetVisible(bool visible) { this->setVisible(visible); }
  TColor Color() const { return color_; }
  void SetColor(TColor color) {
    color_ = color;
    control::ApplyColor(*this, color);
  }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) {
    cursor_ = cursor;
    control::ApplyCursor(*this, cursor);
  }
  QString Hint() const { return this->toolTip(); }
  void SetHint(const QString& hint) { this->setToolTip(hint); }
  int TabOrder() const { return control::TabOrder(*this); }
  void SetTabOrder(int position) { control::SetTabOrder(*this, position); }
  bool TabStop() const { return control::TabStop(*this); }
  void SetTabStop(bool stop) { control::SetTabStop(*this, stop); }

 protected:
  // The colour the widget shows before anyone sets one: recorded, not applied.
  void InitColor(TColor color) { color_ = color; }

 private:
  TColor color_ = clBtnFace;
  TCursor cursor_ = crDefault;
};

}  // namespace hopvale
