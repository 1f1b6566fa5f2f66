// A choice a companion window keeps in the store by its key: a combo box whose items carry their
// keys, a spin box's count, or a set of check boxes (their keys joined by ","). The brewer's
// change is stored and computed at once; the window's own changes go through its one guard; a
// load shows the stored key again (a key the control does not offer shows the first item).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QObject>
#include <QSpinBox>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace hopvale {

class CompanionWindow;
class StoredText;

class StoredChoice : public QObject {
  Q_OBJECT

 public:
  // Each control, kept as valueName with initial until the store holds another key. Never fails.
  StoredChoice(CompanionWindow& window, QComboBox* box, std::string_view valueName,
               std::string_view initial);
  StoredChoice(CompanionWindow& window, QSpinBox* count, std::string_view valueName,
               std::string_view initial);
  // keys: each box's key, in the same order.
  StoredChoice(CompanionWindow& window, std::vector<QCheckBox*> boxes, std::vector<QString> keys,
               std::string_view valueName, std::string_view initial);

  // The key stored now (what the control shows, once restored).
  const QString& Key() const;
  // Shows key in the control and keeps it, as the brewer's choice would. Never fails.
  void Choose(const QString& key);
  // Shows the stored key in the control, under the window's guard. A stored key the control does
  // not offer (or a value of another type) is told by the window and kept as it is; the choice
  // is then not Usable until the brewer chooses. Never fails.
  void Restore();
  bool Usable() const { return usable_; }

 signals:
  // The brewer changed the choice (never the window's own changes), after it was stored.
  void Chosen();

 private:
  StoredChoice(CompanionWindow& window, std::string_view valueName, std::string_view initial);
  // What the control shows now, as a key.
  QString Shown() const;
  // The brewer's change: stored, then computed.
  void Take();

  CompanionWindow& window_;
  StoredText* stored_;
  QComboBox* box_ = nullptr;
  QSpinBox* count_ = nullptr;
  std::vector<QCheckBox*> checks_;
  std::vector<QString> keys_;
  std::string valueName_;
  bool usable_ = true;
};

}  // namespace hopvale
