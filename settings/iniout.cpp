#include "settings/iniout.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "settings/binding_line.h"
#include "settings/errors.h"
#include "settings/property_text.h"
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

// Whether a property holds texts as they are, so that what it holds after a load tells whether
// it took the stored text.
bool HoldsPlainText(const PublishedProperty& property) {
  return property.kind == TypeKind::kLString || property.kind == TypeKind::kString;
}

void LoadLine(TRegistry& registry, const BindingLine& line, UnconvertedTexts& unconverted,
              std::map<std::string, QString>& loaded, std::vector<QString>& untaken) {
  if (!line.IsValid()) return;
  const std::optional<Binding> binding = FindBinding(line);
  if (!binding) return;
  bool stored = false;
  bool taken = false;
  try {
    registry.CloseKey();
    const std::string valueName = ToRegistryText(line.valueName);
    stored =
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
    const QString held = PropertiesToText(binding->target, &binding->property);
    taken = !HoldsPlainText(binding->property) || held == text;
    // A line that only reads (another component's view of the same value) never saves.
    if (line.IsSaved()) loaded[ValuePlace(line)] = held;
  } catch (...) {
    // A line that cannot be loaded costs that line only.
  }
  if (!stored || taken) return;
  untaken.push_back(line.component);
  // The brewer never saw this value (of another type, or longer than a field holds): a save
  // leaves it in the store as it is until its property is given another text.
  try {
    unconverted[ValuePlace(line)] = {PropertiesToText(binding->target, &binding->property),
                                     std::nullopt};
  } catch (...) {
  }
}

// Whether line's property holds another text than the last load left in it (loaded).
bool ChangedSinceLoad(const BindingLine& line, const Binding& binding,
                      const std::map<std::string, QString>& loaded) {
  const auto found = loaded.find(ValuePlace(line));
  return found == loaded.end() ||
         found->second != PropertiesToText(binding.target, &binding.property);
}

// changedOnly: the texts the last load left, when only the values changed since are written.
void SaveLine(TRegistry& registry, const BindingLine& line, const UnconvertedTexts& unconverted,
              const std::map<std::string, QString>* changedOnly) {
  if (!line.IsValid() || !line.IsSaved()) return;
  const std::optional<Binding> binding = FindBinding(line);
  if (!binding) return;
  try {
    if (changedOnly != nullptr && !ChangedSinceLoad(line, *binding, *changedOnly)) return;
    registry.CloseKey();
    if (!registry.OpenKey(ToRegistryText(line.keyPath), true)) return;
    const QString text = PropertiesToText(binding->target, &binding->property);
    const auto read = unconverted.find(ValuePlace(line));
    const bool unchanged = read != unconverted.end() && read->second.loaded == text;
    if (unchanged && !read->second.bytes) return;
    registry.WriteString(ToRegistryText(line.valueName),
                         unchanged ? *read->second.bytes : ToRegistryText(text));
  } catch (...) {
    // A line that cannot be saved costs that line only; nothing is reported.
  }
}

// The common course of Load and Save: the owner becomes OwnerForm, then perLine runs on each
// line with the session's registry access object, at the component's root. The count is taken
// once; lines that a change event removes on the way are not visited.
template <typename PerLine>
void RunBindings(const TIniOut& settings, TRegistry& registry, PerLine perLine) {
  QObject* owner = settings.parent();
  // Without any owner there is no form to bind against: rather than guess, the call fails, and
  // OwnerForm is left as it was.
  if (owner == nullptr) throw ENoOwnerForm(settings.Name().toStdString());
  auto* form = qobject_cast<TForm*>(owner);
  if (form == nullptr) throw EInvalidCast();
  SetOwnerForm(form);

  registry.SetRootKey(ToRegistryRoot(settings.RegistryRoot()));
  const TStrings& items = *settings.Items();
  const qsizetype count = items.Count();
  for (qsizetype i = 0; i < count && i < items.Count(); ++i) {
    perLine(registry, SplitBindingLine(items.Line(i)));
  }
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

StoreOutcome TIniOut::Load() {
  TRegistry session;
  Load(session);
  // The lines' failures are dropped; a failure of the store reaches the caller. Load has
  // written nothing, so its commit writes nothing: it tells what could not be read.
  return session.Commit();
}

StoreOutcome TIniOut::Save() {
  TRegistry session;
  Save(session);
  return session.Commit();
}

void TIniOut::Load(TRegistry& session) {
  RunBindings(*this, session, [this](TRegistry& registry, const BindingLine& line) {
    LoadLine(registry, line, unconverted_, loaded_, untaken_);
  });
}

void TIniOut::Save(TRegistry& session) {
  if (!saveChangedOnly_) {
    RunBindings(*this, session, [this](TRegistry& registry, const BindingLine& line) {
      SaveLine(registry, line, unconverted_, nullptr);
    });
    return;
  }
  // The values that go together are written as changed when any value is.
  bool anyChanged = false;
  RunBindings(*this, session, [&](TRegistry&, const BindingLine& line) {
    if (anyChanged || !line.IsValid() || !line.IsSaved()) return;
    try {
      const std::optional<Binding> binding = FindBinding(line);
      anyChanged = binding && ChangedSinceLoad(line, *binding, loaded_);
    } catch (...) {
    }
  });
  RunBindings(*this, session, [&](TRegistry& registry, const BindingLine& line) {
    const bool together = anyChanged && std::find(together_.begin(), together_.end(),
                                                  line.component) != together_.end();
    SaveLine(registry, line, unconverted_, together ? nullptr : &loaded_);
  });
}

StoreOutcome TIniOut::SaveNow(const QString& component) {
  TRegistry session;
  RunBindings(*this, session, [&](TRegistry& registry, const BindingLine& line) {
    if (line.component != component) return;
    SaveLine(registry, line, unconverted_, nullptr);
    try {
      if (const std::optional<Binding> binding = FindBinding(line)) {
        loaded_[ValuePlace(line)] = PropertiesToText(binding->target, &binding->property);
      }
    } catch (...) {
    }
  });
  return session.Commit();
}

bool TIniOut::LeftUntaken(const QString& component) const {
  return std::find(untaken_.begin(), untaken_.end(), component) != untaken_.end();
}

}  // namespace hopvale
