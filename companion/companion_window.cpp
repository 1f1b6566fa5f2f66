#include "companion/companion_window.h"

#include <algorithm>

#include <QFormLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"
#include "calc/unit_conversion.h"
#include "companion/close_key.h"
#include "companion/companion_accessible.h"
#include "companion/companion_table.h"
#include "companion/kept_place.h"
#include "companion/message_line.h"
#include "companion/result_look.h"
#include "companion/section_keys.h"
#include "companion/stored_choice.h"
#include "companion/stored_text.h"
#include "registry/settings_root.h"
#include "settings/binding_line.h"
#include "settings/iniout.h"
#include "toolkit/desktop_style.h"
#include "toolkit/guards.h"
#include "toolkit/readable_colours.h"
#include "toolkit/tedit.h"
#include "toolkit/utf8.h"

namespace hopvale {

namespace {

// What a probe of a value name holds when the store has no such value: no text a brewer types
// or a version stored begins with this character.
constexpr QStringView kNothingStored = u"\u2400";

// A text as the tables write it ('.'), in the active decimal mark.
std::string InActiveMark(std::string_view canonical) {
  FieldRow row{};
  row.defaultText = {canonical, canonical};
  return DefaultText(row, UnitSystem::kUs);
}

// A line the load reads and the save never writes (its save switch "1").
QString ReadOnlyLine(const QString& component, const QString& keyPath, const QString& valueName) {
  QString line = ComposeBindingLine(component, u"Text", kNothingStored, keyPath, valueName);
  line.chop(1);
  return line + u'1';
}

}  // namespace

CompanionField FieldOf(const FieldRow& row, std::string name) {
  return {std::move(name),
          Utf8(row.label),
          std::string(StoreName(row)),
          MeasureOf(row.quantity),
          std::string(row.defaultText.us),
          {},
          row.unit,
          row.whenEmpty};
}

CompanionWindow::CompanionWindow(QWidget* owner, const QString& name, const QString& caption,
                                 std::string_view key)
    : TForm(owner), key_(key) {
  // The desktop's own look, which a brewer knows from every other program: the main window keeps
  // the classic one it was drawn in.
  UseDesktopStyle(*this);
  // What an empty field means reads, and never looks like a value, in any scheme.
  KeepPlaceholdersFaded(*this);
  // A window of its own beside the main one, which owns it: it ends with the program.
  setWindowFlag(Qt::Window);
  setObjectName(name);
  setWindowTitle(caption);
  setAccessibleName(caption);
  InstallCompanionAccessibility();
  sections_ = new SectionKeys(*this);
  settings_ = new TIniOut(this);
  settings_->SetName(name + QStringLiteral("Settings"));
  settings_->SetRegistryRoot(TIniOut::CURRENT_USER);
  // Another copy of the program may store this window's values (a profile) while this one is
  // open: the close writes back only what changed here.
  settings_->SetSaveChangedOnly(true);
  storedUnits_ = AddStoredText((name + QStringLiteral("Units")).toStdString(), "Units", "us");
  together_.push_back(storedUnits_->Name());
  place_ = new KeptPlace(*this);
  AddCloseKeys(*this);
}

CompanionWindow::~CompanionWindow() = default;

void CompanionWindow::Bind(const QString& component, std::string_view valueName,
                           const QString& initial, std::string_view formerName, QObject* target) {
  const QString keyPath = Utf8(kSettingsRoot) + Utf8(key_);
  settings_->Items()->Add(
      ComposeBindingLine(component, u"Text", initial, keyPath, Utf8(valueName)));
  if (formerName.empty()) return;
  auto* probe = new StoredText(this);
  probe->SetName(component + QStringLiteral("Stored"));
  auto* former = new StoredText(this);
  former->SetName(component + QStringLiteral("Former"));
  settings_->Items()->Add(ReadOnlyLine(probe->Name(), keyPath, Utf8(valueName)));
  settings_->Items()->Add(ReadOnlyLine(former->Name(), keyPath, Utf8(formerName)));
  formers_.push_back({target, probe, former});
}

StoredText* CompanionWindow::AddStoredText(std::string_view name, std::string_view valueName,
                                           std::string_view initial, std::string_view formerName) {
  auto* stored = new StoredText(this);
  stored->SetName(Utf8(name));
  stored->text = Utf8(InActiveMark(initial));
  Bind(stored->Name(), valueName, stored->text, formerName, stored);
  return stored;
}

void CompanionWindow::AddChoice(StoredChoice* choice) {
  restores_.push_back([choice] { choice->Restore(); });
}

void CompanionWindow::AddRestore(std::function<void()> restore) {
  restores_.push_back(std::move(restore));
}

void CompanionWindow::AddConverted(Measure measure, GetText get, SetText set, std::string_view name,
                                   std::string_view valueName, ConvertText convert) {
  StoredText* other = AddStoredText(std::string(name) + "OtherUnits",
                                    std::string(valueName) + " (other units)", "");
  together_.push_back(other->Name());
  together_.push_back(Utf8(name));
  converted_.push_back({measure, convert, std::move(get), std::move(set), other, {}});
  numbers_.push_back({[other] { return other->text; },
                      [other](const QString& text) {
                        other->text = text;
                        return true;
                      }});
}

void CompanionWindow::AddNumber(GetText get, SetText set) {
  numbers_.push_back({std::move(get), std::move(set)});
}

void CompanionWindow::TellStored(const QString& sentence) {
  storedProblems_.append(sentence);
  if (storedMessage_ != nullptr) storedMessage_->Show(storedProblems_.join(u'\n'));
}

void CompanionWindow::AddTable(CompanionTable* table) {
  tables_.push_back(table);
  captions_.Add([table](UnitSystem units) { table->ShowUnits(units); });
}

TCustomEdit* CompanionWindow::AddInputCell(QWidget* parent, const CompanionField& field,
                                           const QString& accessibleName) {
  auto* edit = new TEdit(parent);
  edit->setObjectName(Utf8(field.name));
  edit->setAccessibleName(accessibleName);
  const QString initial = Utf8(InActiveMark(field.usDefault));
  edit->SetText(initial);
  edit->SetOnChange(FindFormHandler(*this, u"InputChange").value());
  if (!field.whenEmpty.empty()) edit->setPlaceholderText(Utf8(field.whenEmpty));
  // The desktop's style may draw a field's frame too faint to find on the window's ground.
  KeepBorderVisible(*edit);
  edit->SetOutlineGivesWayToFocus(true);
  Bind(edit->objectName(), field.valueName, initial, field.formerName, edit);
  const GetText get = [edit] { return edit->Text(); };
  const SetText set = [edit](const QString& text) {
    edit->SetText(text);
    return edit->Text() == text;
  };
  AddNumber(get, set);
  if (field.measure != Measure::kSame || field.convert != nullptr) {
    AddConverted(field.measure, get, set, field.name, field.valueName, field.convert);
  }
  return edit;
}

TCustomEdit* CompanionWindow::AddInput(QFormLayout* form, const CompanionField& field) {
  TCustomEdit* edit = AddInputCell(form->parentWidget(), field, field.label);
  form->addRow(field.label, edit);
  if (!field.unit.us.empty() || !field.unit.metric.empty()) {
    AddUnitCaption(qobject_cast<QLabel*>(form->labelForField(edit)), field.label,
                   [unit = field.unit](UnitSystem units) { return unit.In(units); });
  }
  return edit;
}

QLineEdit* CompanionWindow::AddResultCell(QWidget* parent, std::string_view name,
                                          const QString& accessibleName) {
  auto* cell = new QLineEdit(parent);
  cell->setObjectName(Utf8(name));
  cell->setReadOnly(true);
  cell->setAccessibleName(accessibleName);
  // Read-only but reached with Tab like any field, so that a screen reader reads each result in
  // its place; a click selects for copying.
  cell->setFocusPolicy(Qt::StrongFocus);
  LookLikeResult(*cell);
  // Room for a figure such as "-1000.25" whole: a narrow column otherwise cuts the brew-day text
  // short.
  HoldWhole(cell, QStringLiteral("-1000.25"));
  return cell;
}

MessageLine* CompanionWindow::AddMessage(QWidget* parent, std::string_view name) {
  return new MessageLine(parent, name);
}

void CompanionWindow::AddUnitCaption(QLabel* label, const QString& caption,
                                     UnitCaptions::UnitOf unit) {
  captions_.Add(label, caption, std::move(unit));
}

void CompanionWindow::HoldWhole(QLineEdit* field, const QString& text) {
  // The frame on each side, and the line edit's own 2-pixel side margins.
  const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
  field->setMinimumWidth(field->fontMetrics().horizontalAdvance(text) + 2 * frame + 2 * 2);
}

void CompanionWindow::SetPage(QWidget* page, QWidget* header) {
  RestoreChoices();
  captions_.Show(units_);
  scroller_ = new QScrollArea(this);
  scroller_->setWidgetResizable(true);
  scroller_->setWidget(page);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Above the page, so that what the store held and the window could not use is read first.
  storedMessage_ = AddMessage(this, "StoredValuesMessage");
  storedMessage_->setContentsMargins(6, 6, 6, 0);
  outer->addWidget(storedMessage_);
  header_ = header;
  if (header != nullptr) {
    // Outside the scroll area: in view at any size, wrapped to the window's width.
    auto* top = new QVBoxLayout;
    top->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin), 0,
                            style()->pixelMetric(QStyle::PM_LayoutRightMargin), 0);
    top->addWidget(header);
    outer->addLayout(top);
  }
  outer->addWidget(scroller_, 1);
}

void CompanionWindow::AddSection(std::vector<QWidget*> widgets) {
  sections_->Add(std::move(widgets));
}

void CompanionWindow::AddMessagesSection() {
  const QList<MessageLine*> lines = findChildren<MessageLine*>();
  sections_->Add(std::vector<QWidget*>(lines.begin(), lines.end()));
}

void CompanionWindow::showEvent(QShowEvent* event) {
  // Sized once, when first shown: by then the page holds what it shows (its results computed,
  // its messages told), which sets its width and height.
  if (!fitted_) {
    fitted_ = true;
    if (scroller_ != nullptr) FitToPage();
    place_->Place();
  }
  TForm::showEvent(event);
}

void CompanionWindow::FitToPage() {
  // The page and the scroll area's frame, as far as the screen has room. Where the page is wider,
  // it is laid out narrower (never below its minimum; past that it scrolls across), and its
  // wrapped texts may then ask for more height. On an axis that scrolls, the scroll bar takes its
  // room across the other.
  QWidget* page = scroller_->widget();
  const int frame = 2 * scroller_->frameWidth();
  const QSize room = screen()->availableGeometry().size() * 9 / 10;
  const QSize hint = page->sizeHint();
  const bool across = hint.width() + frame > room.width();
  const int laidOut =
      across ? std::max(page->minimumSizeHint().width(), room.width() - frame) : hint.width();
  const int height = page->hasHeightForWidth()
                         ? std::max(hint.height(), page->heightForWidth(laidOut))
                         : hint.height();
  QSize wanted(hint.width() + frame, height + frame);
  if (header_ != nullptr) {
    const int width = std::min(wanted.width(), room.width());
    const int headerHeight = header_->hasHeightForWidth() ? header_->heightForWidth(width)
                                                          : header_->sizeHint().height();
    // The header and the layout's spacing between it and the page.
    wanted.rheight() += headerHeight + std::max(0, layout()->spacing());
  }
  // The bars as they are drawn: a style may make them broader than its nominal extent.
  if (wanted.height() > room.height()) {
    wanted.rwidth() += scroller_->verticalScrollBar()->sizeHint().width();
  }
  if (across) wanted.rheight() += scroller_->horizontalScrollBar()->sizeHint().height();
  resize(wanted.boundedTo(room));
}

void ShowResult(QLineEdit* cell, std::string_view shown, std::string_view full) {
  const QString brewDay = Utf8(shown);
  if (cell->text() != brewDay) {
    cell->setText(brewDay);
    cell->setCursorPosition(0);
  }
  const QString digits = Utf8(full);
  if (cell->toolTip() != digits) {
    cell->setToolTip(digits);
    cell->setAccessibleDescription(digits);
  }
}

void CompanionWindow::TakeFormerValues() {
  for (const Former& former : formers_) {
    if (former.probe->text == kNothingStored && former.former->text != kNothingStored) {
      // Written back under the fixed name at the close; the former value stays as it is.
      RunGuarded([&] { former.target->setProperty("Text", former.former->text); }, [](auto) {});
    }
  }
}

void CompanionWindow::RestoreChoices() {
  Quietly(
      [this] {
        for (const auto& restore : restores_) restore();
      },
      false);
}

StoreOutcome CompanionWindow::Load(const HeldQuantities& held, UnitSystem units) {
  held_ = held;
  StoreOutcome outcome;
  settings_->SetSaveChangedOnly(true, together_);
  Quietly(
      [&] {
        outcome = settings_->Load();
        TakeFormerValues();
        ReadNumbersInEitherMark();
        for (CompanionTable* table : tables_) table->Loaded();
        RestoreChoices();
      },
      false);
  // Texts in a unit system the window does not know are shown as stored, never converted: a
  // guess would turn each into another quantity, and the close would store it.
  const QString keyPath = Utf8(kSettingsRoot) + Utf8(key_);
  const bool untaken = settings_->LeftUntaken(storedUnits_->Name());
  const std::optional<UnitSystem> stored =
      untaken ? std::nullopt : ParseUnitSystem(storedUnits_->text.toStdString());
  if (!stored) {
    const QString system = Utf8(UnitSystemName(units));
    const QString what =
        untaken ? QStringLiteral("The stored unit system (the value Units of %1) is not a text")
                      .arg(keyPath)
                : QStringLiteral(
                      "The stored unit system '%1' (the value Units of %2) is neither "
                      "'us' nor 'metric'")
                      .arg(storedUnits_->text, keyPath);
    TellStored(what +
               QStringLiteral(": the texts are shown as they were stored, taken as %1 units and "
                              "not converted; check them.")
                   .arg(system == u"us" ? QStringLiteral("US") : system));
  }
  units_ = stored.value_or(units);
  CheckOtherTexts(stored.has_value());
  Follow(held, units);
  return outcome;
}

void CompanionWindow::Follow(const HeldQuantities& held, UnitSystem units) {
  held_ = held;
  if (units != units_) ConvertInputs(units);
  Compute();
}

void CompanionWindow::Compute() {
  ForgetRetypedOtherTexts();
  captions_.Show(units_);
  Recompute();
}

void CompanionWindow::ReadNumbersInEitherMark() {
  const char mark = DecimalMark();
  const char other = mark == '.' ? ',' : '.';
  const auto isNumber = [](const QString& text) {
    try {
      TextToNumber(text.toStdString());
      return true;
    } catch (const Exception&) {
      return false;
    }
  };
  for (const Number& number : numbers_) {
    const QString text = number.get();
    if (!text.contains(QLatin1Char(other)) || isNumber(text)) continue;
    QString swapped = text;
    swapped.replace(QLatin1Char(other), QLatin1Char(mark));
    if (isNumber(swapped)) RunGuarded([&] { number.set(swapped); }, [](auto) {});
  }
}

void CompanionWindow::CheckOtherTexts(bool unitsKnown) {
  const UnitSystem other = units_ == UnitSystem::kUs ? UnitSystem::kMetric : UnitSystem::kUs;
  for (Converted& text : converted_) {
    text.shown = text.get();
    const std::string shown = text.shown.toStdString();
    const std::string kept = text.other->text.toStdString();
    if (kept.empty()) continue;
    // The pair counts while one of them is the other's conversion: the other system's text was
    // typed and this one converted from it, or the reverse. Anything else changed this one since
    // (an older version, a hand edit), and the kept one no longer goes with it.
    const bool pair =
        unitsKnown && (ConvertMeasureText(text.measure, kept, other, units_) == shown ||
                       ConvertMeasureText(text.measure, shown, units_, other) == kept);
    if (!pair) text.other->text.clear();
  }
}

void CompanionWindow::ForgetRetypedOtherTexts() {
  for (Converted& text : converted_) {
    const QString now = text.get();
    if (now == text.shown) continue;
    // Typed (or set by the window) since the switch: the other system's text no longer goes
    // with it, and the unit system stored is the one it was typed in.
    text.other->text.clear();
    text.shown = now;
    storedUnits_->text = Utf8(UnitSystemName(units_));
  }
}

std::string CompanionWindow::ConvertedText(const Converted& text, std::string_view from,
                                           UnitSystem in, UnitSystem to) {
  return text.convert != nullptr ? text.convert(from, in, to)
                                 : ConvertMeasureText(text.measure, from, in, to);
}

void CompanionWindow::ConvertInputs(UnitSystem to) {
  Quietly(
      [&] {
        for (Converted& text : converted_) {
          const QString now = text.get();
          const QString next = !text.other->text.isEmpty() && now == text.shown
                                   ? text.other->text
                                   : Utf8(ConvertedText(text, now.toStdString(), units_, to));
          // A conversion never makes a text longer than a field holds; should one not be taken,
          // the field keeps the other system's text and says so on its computation.
          bool taken = false;
          RunGuarded([&] { taken = text.set(next); }, [](auto) {});
          if (!taken) continue;
          text.other->text = now;
          text.shown = next;
        }
      },
      false);
  units_ = to;
  storedUnits_->text = Utf8(UnitSystemName(to));
}

void CompanionWindow::InputChange(QObject* /*Sender*/) {
  Changed();
}

void CompanionWindow::Changed() {
  if (quiet_) return;
  Compute();
}

}  // namespace hopvale
