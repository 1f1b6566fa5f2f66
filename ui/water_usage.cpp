#include "ui/water_usage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "base/exception.h"
#include "calc/recalculate.h"
#include "calc/water_fields.h"
#include "settings/iniout.h"
#include "toolkit/guards.h"
#include "ui/layout_builder.h"
#include "ui/layout_tables.h"
#include "ui/program_help.h"
#include "ui/window_fields.h"
#include "ui/window_fonts.h"
#include "ui/window_placement.h"

namespace hopvale {

TWaterUsageForm* WaterUsageForm = nullptr;

// The calculation's view of the window's inputs, read by field (the results are WindowResults).
class TWaterUsageForm::Fields final : public InputSource {
 public:
  explicit Fields(TWaterUsageForm& form) : form_(form) {}

  std::string_view InputText(InputField field) override {
    text_ = form_.inputs_[Index(field)]->Text().toStdString();
    return text_;
  }

 private:
  TWaterUsageForm& form_;
  std::string text_;  // the input last read, until the next is asked for
};

namespace {

// The published method of form called name, bound to form: the window publishes each it binds.
TNotifyEvent Handler(TForm& form, QStringView name) {
  return FindFormHandler(form, name).value();
}

// Gives the form its font and builds its client area, a scrolled page of every control of the
// layout tables.
std::vector<BuiltControl> BuildLayout(TForm& form) {
  form.setFont(WindowFont());  // before the controls: a label copies its parent's font
  auto* scroller = new QScrollArea(&form);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  auto* client = new QWidget;
  client->setFixedSize(ClientExtent());
  std::vector<BuiltControl> built = BuildWindowControls(client);
  scroller->setWidget(client);
  auto* frame = new QVBoxLayout(&form);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(scroller);
  return built;
}

// Screen readers are told the window is a frame (a top-level window with a title), not a
// filler, which a plain widget is.
QAccessibleInterface* WindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("hopvale::TWaterUsageForm") || !object->isWidgetType()) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

template <typename Control>
Control* TWaterUsageForm::Built(std::string_view name) const {
  for (const BuiltControl& control : built_) {
    if (control.name == name) {
      auto* member = qobject_cast<Control*>(control.widget);
      Q_ASSERT(member);
      return member;
    }
  }
  Q_ASSERT_X(false, "Built", "a member without a control");
  return nullptr;
}

TWaterUsageForm::TWaterUsageForm(QWidget* parent) : TForm(parent), built_(BuildLayout(*this)) {
  setObjectName(QStringLiteral("WaterUsageForm"));
  setWindowTitle(QString::fromLatin1(kWindowCaption.data(), kWindowCaption.size()));

  for (const BuiltControl& control : built_) {
    if (const std::optional<std::size_t> input = InputFieldIndex(control.name)) {
      inputs_[*input] = qobject_cast<TCustomEdit*>(control.widget);
    } else if (const std::optional<std::size_t> result = ResultFieldIndex(control.name)) {
      results_[*result] = qobject_cast<TCustomEdit*>(control.widget);
    }
  }

  for (const std::string_view name : FieldOrder()) {
    fieldOrder_.push_back(qobject_cast<TCustomEdit*>(
        std::find_if(built_.begin(), built_.end(), [&](const BuiltControl& c) {
          return c.name == name;
        })->widget));
  }
  const std::vector<std::string_view> stops = TabStopOrder();
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    QWidget::setTabOrder(inputs_[*InputFieldIndex(stops[i])],
                         inputs_[*InputFieldIndex(stops[i + 1])]);
  }

  std::vector<QWidget*> fields(inputs_.begin(), inputs_.end());
  fields.insert(fields.end(), results_.begin(), results_.end());
  menu_ = new WindowMenu(*this, fields);
  results_view_ = new WindowResults(this, results_);
  units_ =
      new WindowUnits(*this, *menu_, inputs_, results_, [this] { MaskEditBatchSizeChange(this); });
  menu_->AddHelpEntry(QStringLiteral("&Help"), QKeySequence::HelpContents,
                      [this] { ShowUserGuide(*this, companions_->ActiveGuideSection()); });
  menu_->AddHelpEntry(QStringLiteral("&About Hopvale"), {}, [this] { ShowAbout(*this); });
  // Once for the program: Qt asks the factory at every query that follows.
  static const bool frameForScreenReaders = [] {
    QAccessible::installFactory(&WindowAccessible);
    return true;
  }();
  (void)frameForScreenReaders;
  companions_ = new Companions(*this);

  // Bound only now, after every input holds its initial text, so that building fires nothing.
  const TNotifyEvent change = Handler(*this, u"MaskEditBatchSizeChange");
  for (TCustomEdit* input : inputs_) input->SetOnChange(change);
  OnCreate = Handler(*this, u"FormCreate");
  OnDestroy = Handler(*this, u"FormDestroy");

  move(kWindowLeft, kWindowTop);
  resize(kWindowWidth, kWindowHeight);
  Place();
  WaterUsageForm = this;
}

TWaterUsageForm::~TWaterUsageForm() {
  if (WaterUsageForm == this) WaterUsageForm = nullptr;
}

void TWaterUsageForm::MaskEditBatchSizeChange(QObject* /*Sender*/) {
  if (units_->Quiet()) return;  // a switch puts texts in, then calculates once
  Fields fields(*this);
  const UnitSystem units = units_->Shown();
  try {
    results_view_->Recalculate(fields, units);
  } catch (...) {
    // The companions show what the run reached, and the failure goes on to its box.
    companions_->Follow(Held(), units);
    throw;
  }
  companions_->Follow(Held(), units);
}

void TWaterUsageForm::FormDestroy(QObject* /*Sender*/) {
  lastSave_ = {};
  const TextsToStore texts = units_->ToStore();
  lastSave_ = Settings->Save(
      texts, [&](const auto& save) { units_->WithUsTextsShown(texts, save); },
      companions_->OpenedSettings());
}

void TWaterUsageForm::FormCreate(QObject* Sender) {
  lastLoad_ = {};
  StoredUnits stored;
  lastLoad_ = Settings->Load(inputs_, stored);
  const std::optional<std::string> refused = units_->Start(startUnits_, stored);
  if (!refused) return MaskEditBatchSizeChange(Sender);
  // The window calculates in the system it shows, and then says why it is not the one asked.
  try {
    MaskEditBatchSizeChange(Sender);
  } catch (const Exception&) {
  }
  throw Exception(*refused);
}

bool TWaterUsageForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) RunGuarded([this] { DoActivate(); });
  if (event->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    EditBoilerLoss->setFocus(Qt::ActiveWindowFocusReason);
    EditBoilerLoss->selectAll();
    // The frame's size is known only once a window manager has framed the window.
    QTimer::singleShot(0, this, &TWaterUsageForm::PlaceFramed);
  }
  return TForm::event(event);
}

bool TWaterUsageForm::focusNextPrevChild(bool next) {
  const auto focused = std::find(fieldOrder_.begin(), fieldOrder_.end(), focusWidget());
  if (focused == fieldOrder_.end()) return TForm::focusNextPrevChild(next);
  const auto count = static_cast<std::ptrdiff_t>(fieldOrder_.size());
  std::ptrdiff_t at = focused - fieldOrder_.begin();
  for (std::ptrdiff_t step = 1; step < count; ++step) {
    at = (at + (next ? 1 : count - 1)) % count;
    TCustomEdit* field = fieldOrder_[static_cast<std::size_t>(at)];
    if (field->focusPolicy() & Qt::TabFocus && field->isEnabled() && field->isVisibleTo(this)) {
      field->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return TForm::focusNextPrevChild(next);
}

void TWaterUsageForm::WhenPlaced(std::function<void()> then) {
  if (placed_) return then();
  if (whenPlaced_.empty()) {
    // A display without a window manager never activates the window: then after a second.
    QTimer::singleShot(1000, this, &TWaterUsageForm::PlaceFramed);
  }
  whenPlaced_.push_back(std::move(then));
}

void TWaterUsageForm::PlaceFramed() {
  if (placed_) return;
  Place();
  placed_ = true;
  for (const auto& then : std::exchange(whenPlaced_, {})) then();
}

void TWaterUsageForm::Place() {
  const QRect outer = frameGeometry(), inner = geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  QScreen* shown = isVisible() ? screen() : nullptr;
  if (shown == nullptr) shown = QGuiApplication::screenAt(outer.topLeft());
  if (shown == nullptr) shown = QGuiApplication::primaryScreen();
  if (shown == nullptr) return;
  const WindowPlace place = PlaceWindow(outer.topLeft(), QSize(kWindowWidth, kWindowHeight),
                                        ClientExtent(), frame, shown->availableGeometry());
  if (place.client != inner.size()) resize(place.client);
  if (place.outerTopLeft != outer.topLeft()) move(place.outerTopLeft);
}

}  // namespace hopvale
