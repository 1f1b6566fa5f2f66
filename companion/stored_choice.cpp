/*
 * Ties one control, or a set of check boxes, to a key held in a StoredText. A change by the user
 * enters through Take, which writes the control's state to the stored text before it signals and
 * asks the window to compute. A loaded or set key travels the other way through Restore, inside
 * Quietly, so that Take ignores the signals this raises. Restore also settles whether the key
 * counts as usable.
 */
#include "companion/stored_choice.h"

#include <QStringList>
#include <algorithm>

#include "companion/companion_window.h"
#include "companion/stored_text.h"
#include "settings/iniout.h"
#include "toolkit/utf8.h"

namespace hopvale {

StoredChoice::StoredChoice(CompanionWindow& window, std::string_view valueName,
                           std::string_view initial)
    : QObject(&window), window_(window), valueName_(valueName) {
  // The component's name, from the value's: unique within the window, as the store needs.
  QString name = Utf8(valueName);
  // Spaces go because the result is a component name: "Solver Target" gives "SolverTargetChoice".
  name.remove(u' ');
  stored_ =
      window.AddStoredText((name + QStringLiteral("Choice")).toStdString(), valueName, initial);
  // Runs before box_, count_ or checks_ is set, because the public constructors delegate here
  // first.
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
    // Keys follow the order of the boxes, not that of ticking, so one selection has one spelling.
    if (checks_[i]->isChecked()) keys.append(keys_[i]);
  }
  return keys.join(u',');
}

void StoredChoice::Take() {
  if (window_.IsQuiet()) return;
  usable_ = true;
  // Written before Chosen and Changed, so that whoever reads Key in answer to them gets the new
  // key.
  stored_->text = Shown();
  emit Chosen();
  window_.Changed();
}

void StoredChoice::Choose(const QString& key) {
  stored_->text = key;
  window_.Quietly([this] { Restore(); }, false);
}

void StoredChoice::Restore() {
  const bool untaken = window_.Settings()->LeftUntaken(stored_->Name());
  bool known = !untaken;
  window_.Quietly(
      [&] {
        const QString& key = stored_->text;
        if (box_) {
          const int at = box_->findData(key);
          known = known && at >= 0;
          // findData gives -1 for a key without an item; the first item is then shown while the
          // stored text stays.
          box_->setCurrentIndex(at < 0 ? 0 : at);
        } else if (count_) {
          bool counted = false;
          const int count = key.toInt(&counted);
          // The number must also print back as the same text: "07" reads as 7 but prints "7", so
          // it is refused.
          known = known && counted && count >= count_->minimum() && count <= count_->maximum() &&
                  QString::number(count) == key;
          count_->setValue(known ? count : count_->minimum());
        } else {
          // An empty key splits into no parts: it stays known and clears the boxes.
          const QStringList chosen = key.split(u',', Qt::SkipEmptyParts);
          for (const QString& one : chosen)
            known = known && std::find(keys_.begin(), keys_.end(), one) != keys_.end();
          for (std::size_t i = 0; i < checks_.size(); ++i) {
            checks_[i]->setChecked(chosen.contains(keys_[i]));
          }
        }
      },
      false);
  const bool wasUsable = usable_;
  usable_ = known;
  // Tells on the step from usable to unusable, so restoring the same unknown key again stays
  // silent.
  if (known || !wasUsable) return;
  // Said once, in words of the value and its key; the store keeps it until the brewer chooses.
  window_.TellStored(
      (untaken ? QStringLiteral("The stored value %1 is not a text")
                     .arg(QString::fromStdString(valueName_))
               : QStringLiteral("The stored value %1 '%2' is not one this window offers")
                     .arg(QString::fromStdString(valueName_), stored_->text)) +
      QStringLiteral(": what it decides shows no figures, and it is kept as it is until you "
                     "choose again."));
}

}  // namespace hopvale
