#include "ui/readable_colours.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace hopvale {

namespace {

// WCAG 2 relative luminance: each sRGB channel made linear, weighted by the eye's response.
double Luminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

bool Reads(const QColor& text, const QColor& background) {
  return ContrastRatio(text, background) >= kReadableContrast;
}

// The text roles and the roles they are drawn on.
constexpr std::array<std::pair<QPalette::ColorRole, QPalette::ColorRole>, 4> kTextOnBackground{{
    {QPalette::WindowText, QPalette::Window},
    {QPalette::Text, QPalette::Base},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::ToolTipText, QPalette::ToolTipBase},
}};

constexpr std::array<QPalette::ColorGroup, 2> kShownGroups{QPalette::Active, QPalette::Inactive};

// Repairs the application's palette after every change the desktop makes. Setting only the
// roles that need it leaves the others following the desktop.
class ApplicationPaletteWatcher : public QObject {
 public:
  explicit ApplicationPaletteWatcher(QObject* parent) : QObject(parent) {}

  static void Repair() {
    const QPalette current = QGuiApplication::palette();
    const QPalette readable = WithReadableText(current);
    if (readable != current) QApplication::setPalette(readable);
    const QPalette tips = QToolTip::palette();
    const QPalette readableTips = WithReadableText(tips);
    if (readableTips != tips) QToolTip::setPalette(readableTips);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !repairing_) {
      repairing_ = true;
      Repair();
      repairing_ = false;
    }
    return false;
  }

 private:
  bool repairing_ = false;
};

class TextKeeper : public QObject {
 public:
  TextKeeper(QWidget& widget, QPalette::ColorRole textRole, const QColor& fixed,
             TextPreference preference)
      : QObject(&widget), widget_(widget), role_(textRole), fixed_(fixed), preference_(preference) {
    widget.installEventFilter(this);
    Apply();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::PaletteChange) Apply();
    return false;
  }

 private:
  QColor Inherited(QPalette::ColorGroup group) const {
    const QWidget* parent = widget_.parentWidget();
    return (parent ? parent->palette() : QApplication::palette(&widget_)).color(group, role_);
  }

  void Apply() {
    QPalette colours = widget_.palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : kShownGroups) {
      const QColor background = colours.color(group, widget_.backgroundRole());
      const QColor inherited = Inherited(group);
      const QColor wanted = preference_ == TextPreference::kInherited
                                ? ReadableOn(background, inherited, fixed_)
                                : ReadableOn(background, fixed_, inherited);
      if (colours.color(group, role_) != wanted) {
        colours.setColor(group, role_, wanted);
        changed = true;
      }
    }
    if (changed) widget_.setPalette(colours);  // comes back here once, with nothing to change
  }

  QWidget& widget_;
  const QPalette::ColorRole role_;
  const QColor fixed_;
  const TextPreference preference_;
};

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& background, const QColor& first, const QColor& second) {
  if (Reads(first, background)) return first;
  if (Reads(second, background)) return second;
  const QColor black(0, 0, 0), white(255, 255, 255);
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QPalette WithReadableText(QPalette palette) {
  for (const QPalette::ColorGroup group : kShownGroups) {
    for (const auto& [text, background] : kTextOnBackground) {
      const QColor shown = palette.color(group, text);
      const QColor readable = ReadableOn(palette.color(group, background), shown, shown);
      if (readable != shown) palette.setColor(group, text, readable);
    }
  }
  return palette;
}

void KeepApplicationTextReadable() {
  ApplicationPaletteWatcher::Repair();
  qApp->installEventFilter(new ApplicationPaletteWatcher(qApp));
}

void KeepTextReadable(QWidget& widget, QPalette::ColorRole textRole, const QColor& fixed,
                      TextPreference preference) {
  new TextKeeper(widget, textRole, fixed, preference);
}

}  // namespace hopvale
