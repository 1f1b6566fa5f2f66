// A text a companion window keeps in the store that no line edit holds: a choice's key, a step
// count, a table cell's text. The settings component reads and writes it by its Text property,
// as it does a field's.
#pragma once

#include <QString>

#include "toolkit/component.h"

namespace hopvale {

class StoredText : public TComponent {
  Q_OBJECT
  Q_PROPERTY(QString Text MEMBER text)

 public:
  explicit StoredText(QObject* owner) : TComponent(owner) {}
  QString text;
};

}  // namespace hopvale
