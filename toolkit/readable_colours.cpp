#include "toolkit/readable_colours.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "toolkit/tcustom_edit.h"

namespace hopvale {

namespace {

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

// The frames measured so far: a window's fields share a few styles and palettes, so each is
// drawn once, not once per field.
struct FrameKey {
  const QStyle* style;
  QString styleName;  // a style made after another was deleted may take its address
  bool readOnly;
  std::array<QRgb, 9> colours;  // the roles a frame is drawn in, and the background
  friend bool operator==(const FrameKey&, const FrameKey&) = default;
};

FrameKey KeyOf(const TCustomEdit& field, QPalette::ColorGroup group, const QColor& background) {
  const QPalette& p = field.palette();
  return {field.style(),
          field.style()->name(),
          field.isReadOnly(),
          {p.color(group, QPalette::Window).rgb(), p.color(group, QPalette::Base).rgb(),
           p.color(group, QPalette::Button).rgb(), p.color(group, QPalette::Light).rgb(),
           p.color(group, QPalette::Midlight).rgb(), p.color(group, QPalette::Mid).rgb(),
           p.color(group, QPalette::Dark).rgb(), p.color(group, QPalette::Shadow).rgb(),
           background.rgb()}};
}

// The frame as QLineEdit draws it (its own style option), in group, on background.
BorderSeen DrawAndMeasureFrame(const TCustomEdit& field, QPalette::ColorGroup group,
                               const QColor& background) {
  constexpr int kWidth = 32, kHeight = 21, kRings = 2;
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.rect = QRect(0, 0, kWidth, kHeight);
  option.palette.setCurrentColorGroup(group);
  option.state &= ~QStyle::State_HasFocus;
  option.state |= QStyle::State_Sunken;
  if (field.isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.lineWidth = field.hasFrame()
                         ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
  option.midLineWidth = 0;
  option.features = QStyleOptionFrame::None;
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  picture.fill(background);
  {
    QPainter painter(&picture);
    field.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &field);
  }
  BorderSeen seen{1.0, background};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool ring = x < kRings || y < kRings || x >= kWidth - kRings || y >= kHeight - kRings;
      if (!ring) continue;
      const QColor colour = QColor::fromRgb(picture.pixel(x, y));
      const double contrast = ContrastRatio(colour, background);
      if (contrast > seen.contrast) seen = {contrast, colour};
    }
  }
  return seen;
}

// colour moved towards black or white (whichever stands out more on background) until it reaches
// kVisibleBorderContrast there.
QColor Strengthened(const QColor& colour, const QColor& background) {
  const QColor black(0, 0, 0), white(255, 255, 255);
  const QColor target =
      ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
  constexpr int kSteps = 16;
  for (int step = 1; step < kSteps; ++step) {
    const auto mix = [&](int from, int to) { return from + (to - from) * step / kSteps; };
    const QColor mixed(mix(colour.red(), target.red()), mix(colour.green(), target.green()),
                       mix(colour.blue(), target.blue()));
    if (ContrastRatio(mixed, background) >= kVisibleBorderContrast) return mixed;
  }
  return target;
}

class BorderKeeper : public QObject {
 public:
  explicit BorderKeeper(TCustomEdit& field) : QObject(&field), field_(field) {
    field.installEventFilter(this);
    Apply();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == &field_ && (type == QEvent::PaletteChange || type == QEvent::StyleChange ||
                               type == QEvent::ParentChange)) {
      Apply();
    }
    return false;
  }

 private:
  QColor OutlineFor(QPalette::ColorGroup group) const {
    const QWidget* parent = field_.parentWidget();
    const QColor background =
        (parent ? parent->palette() : QApplication::palette()).color(group, QPalette::Window);
    const BorderSeen seen = FrameBorder(field_, group, background);
    if (seen.contrast >= kVisibleBorderContrast) return {};
    return Strengthened(seen.colour, background);
  }

  void Apply() { field_.SetOutline(OutlineFor(QPalette::Active), OutlineFor(QPalette::Inactive)); }

  TCustomEdit& field_;
};

}  // namespace

BorderSeen FrameBorder(const TCustomEdit& field, QPalette::ColorGroup group,
                       const QColor& background) {
  static std::vector<std::pair<FrameKey, BorderSeen>> measured;
  const FrameKey key = KeyOf(field, group, background);
  for (const auto& [seenKey, seen] : measured) {
    if (seenKey == key) return seen;
  }
  const BorderSeen seen = DrawAndMeasureFrame(field, group, background);
  constexpr std::size_t kKept = 32;  // a few styles and palettes; any more are drawn again
  if (measured.size() == kKept) measured.erase(measured.begin());
  measured.emplace_back(key, seen);
  return seen;
}

void KeepBorderVisible(TCustomEdit& field) {
  new BorderKeeper(field);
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

QColor FadedText(const QColor& base, const QColor& text) {
  constexpr int kSteps = 32;
  const QColor from = text.toRgb(), to = base.toRgb();
  // From the faintest mix towards the text itself: the first that reads.
  for (int step = kSteps - 1; step > 0; --step) {
    const auto mix = [&](int a, int b) { return a + (b - a) * step / kSteps; };
    const QColor mixed(mix(from.red(), to.red()), mix(from.green(), to.green()),
                       mix(from.blue(), to.blue()));
    if (Reads(mixed, base)) return mixed;
  }
  return text;
}

namespace {

class PlaceholderKeeper : public QObject {
 public:
  explicit PlaceholderKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
    Apply();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::PaletteChange) Apply();
    return false;
  }

 private:
  void Apply() {
    QPalette colours = window_.palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : kShownGroups) {
      const QColor wanted =
          FadedText(colours.color(group, QPalette::Base), colours.color(group, QPalette::Text));
      if (colours.color(group, QPalette::PlaceholderText) != wanted) {
        colours.setColor(group, QPalette::PlaceholderText, wanted);
        changed = true;
      }
    }
    if (changed) window_.setPalette(colours);  // comes back here once, with nothing to change
  }

  QWidget& window_;
};

}  // namespace

void KeepPlaceholdersFaded(QWidget& window) {
  new PlaceholderKeeper(window);
}

void KeepTextReadable(QWidget& widget, QPalette::ColorRole textRole, const QColor& fixed,
                      TextPreference preference) {
  new TextKeeper(widget, textRole, fixed, preference);
}

}  // namespace hopvale
