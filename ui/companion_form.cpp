#include "ui/companion_form.h"

#include <algorithm>

#include <QStyle>

#include <QFormLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "calc/unit_conversion.h"
#include "settings/binding_line.h"
#include "settings/iniout.h"
#include "toolkit/guards.h"
#include "toolkit/tedit.h"
#include "ui/window_settings.h"

namespace hopvale {

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TCompanionForm::TCompanionForm(QWidget* owner, const QString& name, const QString& caption,
                               std::string_view key)
    : TForm(owner), key_(key) {
  // A window of its own beside the main one, which owns it: it ends with the program.
  setWindowFlag(Qt::Window);
  setObjectName(name);
  setWindowTitle(caption);
  setAccessibleName(caption);
  settings_ = new TIniOut(this);
  settings_->SetName(name + QStringLiteral("Settings"));
  settings_->SetRegistryRoot(TIniOut::CURRENT_USER);
  storedUnits_ = new TKeptText(this);
  storedUnits_->SetName(name + QStringLiteral("Units"));
  storedUnits_->text = QStringLiteral("us");
  settings_->Items()->Add(ComposeBindingLine(storedUnits_->Name(), u"Text", u"us",
                                             Utf8(kSettingsRoot) + Utf8(key_), u"Units"));
}

TCompanionForm::~TCompanionForm() = default;

TCustomEdit* TCompanionForm::AddInputCell(QWidget* parent, std::string_view name,
                                          const QString& accessibleName, std::string_view valueName,
                                          Measure measure, std::string_view usDefault) {
  auto* field = new TEdit(parent);
  field->setObjectName(Utf8(name));
  field->setAccessibleName(accessibleName);
  field->SetText(Utf8(usDefault));
  field->SetOnChange(FindFormHandler(*this, u"InputChange").value());
  settings_->Items()->Add(ComposeBindingLine(Utf8(name), u"Text", Utf8(usDefault),
                                             Utf8(kSettingsRoot) + Utf8(key_), Utf8(valueName)));
  inputs_.push_back({field, measure});
  return field;
}

TCustomEdit* TCompanionForm::AddInput(QFormLayout* form, std::string_view name,
                                      const QString& label, std::string_view valueName,
                                      Measure measure, std::string_view usDefault) {
  TCustomEdit* field =
      AddInputCell(form->parentWidget(), name, label, valueName, measure, usDefault);
  form->addRow(label, field);
  return field;
}

QLineEdit* TCompanionForm::AddResultCell(QWidget* parent, std::string_view name,
                                         const QString& accessibleName) {
  auto* cell = new QLineEdit(parent);
  cell->setObjectName(Utf8(name));
  cell->setReadOnly(true);
  cell->setAccessibleName(accessibleName);
  // Results are read, not typed: Tab passes them, but a click still selects for copying.
  cell->setFocusPolicy(Qt::ClickFocus);
  // Room for a figure such as "-1000.25" whole: a narrow column otherwise cuts the brew-day text
  // short.
  HoldWhole(cell, QStringLiteral("-1000.25"));
  return cell;
}

QLabel* TCompanionForm::AddMessage(QWidget* parent, std::string_view name) {
  auto* line = new QLabel(parent);
  line->setObjectName(Utf8(name));
  line->setWordWrap(true);
  line->setTextFormat(Qt::PlainText);
  line->setAccessibleName(QStringLiteral("Message"));
  line->hide();
  return line;
}

void TCompanionForm::HoldWhole(QLineEdit* field, const QString& text) {
  // The frame on each side, and the line edit's own 2-pixel side margins.
  const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
  field->setMinimumWidth(field->fontMetrics().horizontalAdvance(text) + 2 * frame + 2 * 2);
}

void TCompanionForm::SetPage(QWidget* page) {
  scroller_ = new QScrollArea(this);
  scroller_->setWidgetResizable(true);
  scroller_->setWidget(page);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroller_);
}

void TCompanionForm::showEvent(QShowEvent* event) {
  // Sized once, when first shown: by then the page holds what it shows (its results computed,
  // its messages told), which sets its width and height.
  if (!fitted_ && scroller_ != nullptr) {
    fitted_ = true;
    FitToPage();
  }
  TForm::showEvent(event);
}

void TCompanionForm::FitToPage() {
  // The page and the scroll area's frame, as far as the screen has room. Where the page is wider,
  // it is laid out narrower (never below its minimum; past that it scrolls across), and its
  // wrapped texts may then ask for more height. On an axis that scrolls, the scroll bar takes its
  // room across the other.
  QWidget* page = scroller_->widget();
  const int frame = 2 * scroller_->frameWidth();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize room = screen()->availableGeometry().size() * 9 / 10;
  const QSize hint = page->sizeHint();
  const bool across = hint.width() + frame > room.width();
  const int laidOut =
      across ? std::max(page->minimumSizeHint().width(), room.width() - frame) : hint.width();
  const int height = page->hasHeightForWidth()
                         ? std::max(hint.height(), page->heightForWidth(laidOut))
                         : hint.height();
  QSize wanted(hint.width() + frame, height + frame);
  if (wanted.height() > room.height()) wanted.rwidth() += bar;
  if (across) wanted.rheight() += bar;
  resize(wanted.boundedTo(room));
}

void TCompanionForm::ShowResult(QLineEdit* cell, std::string_view shown, std::string_view full) {
  const QString brewDay = Utf8(shown);
  if (cell->text() != brewDay) {
    cell->setText(brewDay);
    cell->setCursorPosition(0);
  }
  cell->setToolTip(Utf8(full));
  cell->setAccessibleDescription(Utf8(full));
}

TKeptText* TCompanionForm::AddStoredText(std::string_view name, std::string_view valueName,
                                         std::string_view initial) {
  auto* kept = new TKeptText(this);
  kept->SetName(Utf8(name));
  kept->text = Utf8(initial);
  settings_->Items()->Add(ComposeBindingLine(Utf8(name), u"Text", Utf8(initial),
                                             Utf8(kSettingsRoot) + Utf8(key_), Utf8(valueName)));
  return kept;
}

void TCompanionForm::ShowMessage(QLabel* line, const QString& message) {
  line->setText(message);
  line->setVisible(!message.isEmpty());
}

StoreOutcome TCompanionForm::Load(const HeldQuantities& held, UnitSystem units) {
  held_ = held;
  quiet_ = true;
  StoreOutcome outcome;
  try {
    outcome = settings_->Load();
  } catch (...) {
    quiet_ = false;
    throw;
  }
  quiet_ = false;
  units_ = ParseUnitSystem(storedUnits_->text.toStdString()).value_or(UnitSystem::kUs);
  Loaded();
  Follow(held, units);
  return outcome;
}

void TCompanionForm::Follow(const HeldQuantities& held, UnitSystem units) {
  held_ = held;
  if (units != units_) ConvertInputs(units);
  Recompute();
}

void TCompanionForm::ConvertInputs(UnitSystem to) {
  quiet_ = true;
  for (const Input& input : inputs_) {
    const std::string text = input.field->Text().toStdString();
    const std::string converted = ConvertMeasureText(input.measure, text, units_, to);
    // A conversion never makes a text longer than a field holds; should one not be taken, the
    // field keeps the other system's text and says so on its computation.
    RunGuarded([&] { input.field->SetText(QString::fromStdString(converted)); }, [](auto) {});
  }
  quiet_ = false;
  units_ = to;
  storedUnits_->text = Utf8(UnitSystemName(to));
}

void TCompanionForm::InputChange(QObject* /*Sender*/) {
  if (quiet_) return;
  Recompute();
}

}  // namespace hopvale
