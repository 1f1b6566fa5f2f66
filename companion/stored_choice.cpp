#include "companion/stored_choice.h"

#include <QStringList>

#include "companion/companion_window.h"
#include "companion/stored_text.h"
#include "toolkit/utf8.h"

namespace hopvale {

StoredChoice::StoredChoice(CompanionWindow& window, std::string_view valueName,
                           std::string_view initial)
    : QObject(&window), window_(window) {
  // The component's name, from the value's: unique within the window, as the store needs.
  QString name = Utf8(valueName);
  name.remove(u' ');
  stored_ =
      window.AddStoredText((name + QStringLiteral("Choice")).toStdString(), valueName, initial);
  window.AddChoice(this);
}

StoredChoice::StoredChoice(CompanionWindow& window, QComboBox* box, std::string_view valueName,
                           std::string_view initial)
    : StoredChoice(window, valueName, initial) {
  box_ = box;
  connect(box, &QComboBox::currentIndexChanged, this, &StoredChoice::Take);
}

StoredChoice::StoredChoice(CompanionWindow& window, QSpinBox* count, std::string_view valueName,
                           std::string_view initial)
    : StoredChoice(window, valueName, initial) {
  count_ = count;
  connect(count, &QSpinBox::valueChanged, this, &StoredChoice::Take);
}

StoredChoice::StoredChoice(CompanionWindow& window, std::vector<QCheckBox*> boxes,
                           std::vector<QString> keys, std::string_view valueName,
                           std::string_view initial)
    : StoredChoice(window, valueName, initial) {
  checks_ = std::move(boxes);
  keys_ = std::move(keys);
  for (QCheckBox* box : checks_) connect(box, &QCheckBox::toggled, this, &StoredChoice::Take);
}

const QString& StoredChoice::Key() const {
  return stored_->text;
}

QString StoredChoice::Shown() const {
  if (box_) return box_->currentData().toString();
  if (count_) return QString::number(count_->value());
  QStringList keys;
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    if (checks_[i]->isChecked()) keys.append(keys_[i]);
  }
  return keys.join(u',');
}

void StoredChoice::Take() {
  if (window_.IsQuiet()) return;
  stored_->text = Shown();
  emit Chosen();
  window_.Changed();
}

void StoredChoice::Choose(const QString& key) {
  stored_->text = key;
  window_.Quietly([this] { Restore(); }, false);
}

void StoredChoice::Restore() {
  window_.Quietly(
      [this] {
        const QString& key = stored_->text;
        if (box_) {
          const int at = box_->findData(key);
          box_->setCurrentIndex(at < 0 ? 0 : at);
        } else if (count_) {
          bool counted = false;
          const int count = key.toInt(&counted);
          count_->setValue(counted ? count : count_->minimum());
        } else {
          const QStringList chosen = key.split(u',', Qt::SkipEmptyParts);
          for (std::size_t i = 0; i < checks_.size(); ++i) {
            checks_[i]->setChecked(chosen.contains(keys_[i]));
          }
        }
      },
      false);
}

}  // namespace hopvale
