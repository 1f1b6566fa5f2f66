#include "toolkit/control.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace hopvale::control {

namespace {

// The part of a window's outer size that its frame takes; nothing for other widgets.
QSize FrameExtra(const QWidget& widget) {
  if (!widget.isWindow()) return QSize(0, 0);
  return widget.frameGeometry().size() - widget.geometry().size();
}

// System colours 0 to 24, as the palette role that shows each.
constexpr std::array<QPalette::ColorRole, 25> kSystemColorRoles{
    QPalette::Button,
    QPalette::Window,
    QPalette::Highlight,
    QPalette::Mid,
    QPalette::Window,
    QPalette::Base,
    QPalette::Shadow,
    QPalette::WindowText,
    QPalette::Text,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Button,
    QPalette::Dark,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Dark,
    QPalette::PlaceholderText,
    QPalette::ButtonText,
    QPalette::WindowText,
    QPalette::Light,
    QPalette::Shadow,
    QPalette::Midlight,
    QPalette::ToolTipText,
    QPalette::ToolTipBase,
};

QColor QtColor(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  if (value & 0x80000000u) {
    const std::uint32_t index = value & 0xFFu;
    const QPalette::ColorRole role =
        index < kSystemColorRoles.size() ? kSystemColorRoles[index] : QPalette::Window;
    return QGuiApplication::palette().color(role);
  }
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

struct CursorShape {
  std::int16_t cursor;
  Qt::CursorShape shape;
};

constexpr std::array<CursorShape, 21> kCursorShapes{{
    {-1, Qt::BlankCursor},      {-2, Qt::ArrowCursor},      {-3, Qt::CrossCursor},
    {-4, Qt::IBeamCursor},      {-5, Qt::SizeAllCursor},    {-6, Qt::SizeBDiagCursor},
    {-7, Qt::SizeVerCursor},    {-8, Qt::SizeFDiagCursor},  {-9, Qt::SizeHorCursor},
    {-10, Qt::UpArrowCursor},   {-11, Qt::WaitCursor},      {-12, Qt::DragCopyCursor},
    {-13, Qt::ForbiddenCursor}, {-14, Qt::SplitHCursor},    {-15, Qt::SplitVCursor},
    {-16, Qt::DragMoveCursor},  {-17, Qt::WaitCursor},      {-18, Qt::ForbiddenCursor},
    {-19, Qt::BusyCursor},      {-20, Qt::WhatsThisCursor}, {-21, Qt::PointingHandCursor},
}};

// The widget's siblings that publish a tab order, in focus-chain order; the widget alone when
// it is a window.
std::vector<QWidget*> TabSiblings(const QWidget& widget) {
  QWidget* parent = widget.parentWidget();
  if (widget.isWindow() || parent == nullptr) return {const_cast<QWidget*>(&widget)};
  std::vector<QWidget*> siblings;
  for (QWidget* next = parent->nextInFocusChain(); next != parent && next != nullptr;
       next = next->nextInFocusChain()) {
    if (next->parentWidget() == parent && next->metaObject()->indexOfProperty("TabOrder") >= 0) {
      siblings.push_back(next);
    }
  }
  return siblings;
}

}  // namespace

int Left(const QWidget& widget) {
  return widget.x();
}
void SetLeft(QWidget& widget, int left) {
  widget.move(left, widget.y());
}
int Top(const QWidget& widget) {
  return widget.y();
}
void SetTop(QWidget& widget, int top) {
  widget.move(widget.x(), top);
}
int Width(const QWidget& widget) {
  return widget.width() + FrameExtra(widget).width();
}
void SetWidth(QWidget& widget, int width) {
  widget.resize(width - FrameExtra(widget).width(), widget.height());
}
int Height(const QWidget& widget) {
  return widget.height() + FrameExtra(widget).height();
}
void SetHeight(QWidget& widget, int height) {
  widget.resize(widget.width(), height - FrameExtra(widget).height());
}

bool Enabled(const QWidget& widget) {
  return !widget.testAttribute(Qt::WA_ForceDisabled);
}

bool Visible(const QWidget& widget) {
  return widget.isWindow() ? widget.isVisible() : widget.isVisibleTo(widget.parentWidget());
}

void ApplyColor(QWidget& widget, TColor color) {
  QPalette colours = widget.palette();
  colours.setColor(widget.backgroundRole(), QtColor(color));
  widget.setPalette(colours);
}

void ApplyCursor(QWidget& widget, TCursor cursor) {
  const auto found = std::find_if(kCursorShapes.begin(), kCursorShapes.end(),
                                  [&](const CursorShape& c) { return c.cursor == cursor; });
  if (found == kCursorShapes.end()) {
    widget.unsetCursor();  // crDefault, and numbers no shape stands for
  } else {
    widget.setCursor(found->shape);
  }
}

int TabOrder(const QWidget& widget) {
  if (widget.isWindow()) return -1;
  const std::vector<QWidget*> siblings = TabSiblings(widget);
  const auto it = std::find(siblings.begin(), siblings.end(), &widget);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void SetTabOrder(QWidget& widget, int position) {
  if (widget.isWindow()) return;
  std::vector<QWidget*> order = TabSiblings(widget);
  std::erase(order, &widget);
  const auto at = std::clamp<std::ptrdiff_t>(position, 0, std::ssize(order));
  order.insert(order.begin() + at, &widget);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool TabStop(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) != 0;
}

void SetTabStop(QWidget& widget, bool stop) {
  // A click keeps focusing a widget that took focus on click before.
  const bool click = (widget.focusPolicy() & Qt::ClickFocus) != 0;
  if (stop) {
    widget.setFocusPolicy(click ? Qt::StrongFocus : Qt::TabFocus);
  } else {
    widget.setFocusPolicy(click ? Qt::ClickFocus : Qt::NoFocus);
  }
}

}  // namespace hopvale::control
