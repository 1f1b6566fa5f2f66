#include "settings/iniout.h"

#include "base/ascii_case.h"
#include "settings/binding_line.h"
#include "settings/errors.h"
#include "settings/property_text.h"
#include "settings/registry/registry.h"
#include "toolkit/published.h"

namespace hopvale {

namespace {

static_assert(static_cast<int>(RegistryRoot::kCurrentUser) == TIniOut::CURRENT_USER &&
                  static_cast<int>(RegistryRoot::kDynData) == TIniOut::DYN_DATA,
              "the roots are numbered alike on both sides");

RegistryRoot ToRegistryRoot(TRegRoots root) {
  return root <= TIniOut::DYN_DATA ? static_cast<RegistryRoot>(root) : RegistryRoot::kCurrentUser;
}

// Texts crossing into the registry: key paths, value names and string data are single-byte
// strings in the system's 8-bit encoding (the ANSI code page on Windows, UTF-8 elsewhere).
// Never fail; characters the encoding cannot hold become "?".
std::string ToRegistryText(const QString& text) {
  return text.toLocal8Bit().toStdString();
}

QString FromRegistryText(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

struct Binding {
  QObject* target;
  PublishedProperty property;
};

// The line's target (FindBindingTarget) and its published property; passed over without either.
std::optional<Binding> FindBinding(const BindingLine& line) {
  QObject* target = FindBindingTarget(line.component);
  if (target == nullptr) return std::nullopt;
  std::optional<PublishedProperty> property =
      FindPublishedProperty(target->metaObject(), line.property);
  if (!property) return std::nullopt;
  return Binding{target, std::move(*property)};
}

// Where a line's value lives, for matching a Save's line with a Load's.
std::string ValuePlace(const BindingLine& line) {
  std::string place = ToRegistryText(line.keyPath) + '\\' + ToRegistryText(line.valueName);
  for (char& c : place) c = FoldAscii(c);
  return place;
}

void LoadLine(TRegistry& registry, const BindingLine& line, UnconvertedTexts& unconverted) {
  if (!line.IsValid()) return;
  const std::optional<Binding> binding = FindBinding(line);
  if (!binding) return;
  try {
    registry.CloseKey();
    const std::string valueName = ToRegistryText(line.valueName);
    const bool stored =
        registry.OpenKey(ToRegistryText(line.keyPath), false) && registry.ValueExists(valueName);
    QString text = line.defaultText;
    if (stored) {
      const std::string bytes = registry.ReadString(valueName);
      text = FromRegistryText(bytes);
      // Bytes the system's encoding cannot show (not UTF-8, say) come back changed: the stored
      // bytes are what a save writes again as long as the text is left as it was read.
      if (ToRegistryText(text) != bytes) unconverted[ValuePlace(line)] = {text, bytes};
    }
    TextToProperties(binding->target, &binding->property, text);
  } catch (...) {
    // A line that cannot be loaded costs that line only; nothing is reported.
  }
}

void SaveLine(TRegistry& registry, const BindingLine& line, const UnconvertedTexts& unconverted) {
  if (!line.IsValid() || !line.IsSaved()) return;
  const std::optional<Binding> binding = FindBinding(line);
  if (!binding) return;
  try {
    registry.CloseKey();
    if (!registry.OpenKey(ToRegistryText(line.keyPath), true)) return;
    const QString text = PropertiesToText(binding->target, &binding->property);
    const auto read = unconverted.find(ValuePlace(line));
    const bool unchanged = read != unconverted.end() && read->second.first == text;
    registry.WriteString(ToRegistryText(line.valueName),
                         unchanged ? read->second.second : ToRegistryText(text));
  } catch (...) {
    // A line that cannot be saved costs that line only; nothing is reported.
  }
}

// The common course of Load and Save: the owner becomes OwnerForm, then perLine runs on each
// line with the call's registry access object. The count is taken once; lines that a change
// event removes on the way are not visited.
// readFailure, when given, receives what the store has to tell of its reading.
template <typename PerLine>
StoreOutcome RunBindings(const TIniOut& settings, PerLine perLine,
                         std::string* readFailure = nullptr) {
  QObject* owner = settings.parent();
  // Without any owner there is no form to bind against: rather than guess, the call fails, and
  // OwnerForm is left as it was.
  if (owner == nullptr) throw ENoOwnerForm(settings.Name().toStdString());
  auto* form = qobject_cast<TForm*>(owner);
  if (form == nullptr) throw EInvalidCast();
  SetOwnerForm(form);

  TRegistry registry;
  registry.SetRootKey(ToRegistryRoot(settings.RegistryRoot()));
  const TStrings& items = *settings.Items();
  const qsizetype count = items.Count();
  for (qsizetype i = 0; i < count && i < items.Count(); ++i) {
    perLine(registry, SplitBindingLine(items.Line(i)));
  }
  // The lines' failures are dropped above; a failure to store them all reaches the caller.
  // Load has written nothing, so its commit writes nothing.
  StoreOutcome stored = registry.Commit();
  if (readFailure) {
    if (std::optional<std::string> failure = registry.TakeReadFailure()) *readFailure = *failure;
  }
  return stored;
}

}  // namespace

void InterruptSettingsLockWait() noexcept {
  InterruptStoreLockWaits();
}

TIniOut::TIniOut(QObject* owner) : TComponent(owner), items_(std::make_unique<TStringList>()) {}

TIniOut::~TIniOut() = default;

void TIniOut::SetFileName(const QString& text) {
  QString name = text;
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    const QChar c = text[i];
    if (c == u'.') {
      name = text.left(i);
      break;
    }
    if (c == u'\\' || c == u':') break;
  }
  name += QStringLiteral(".INI");
  for (QChar& c : name) c = QChar(FoldAscii(c.unicode()));
  fileName_ = name;
}

void TIniOut::SetItems(TStrings* lines) {
  if (lines == items_.get()) return;
  if (lines != nullptr) {
    items_->Assign(*lines);
  } else {
    items_->Clear();
  }
}

void TIniOut::Load() {
  const auto load = [this](TRegistry& registry, const BindingLine& line) {
    LoadLine(registry, line, unconverted_);
  };
  RunBindings(*this, load, &loadFailure_);
}

SaveOutcome TIniOut::Save() {
  const auto save = [this](TRegistry& registry, const BindingLine& line) {
    SaveLine(registry, line, unconverted_);
  };
  StoreOutcome stored = RunBindings(*this, save);
  return SaveOutcome{std::move(stored.keptAsideAt), std::move(stored.notice)};
}

}  // namespace hopvale
