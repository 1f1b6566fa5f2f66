// TComponent: the base of the program's non-visual, named components. Its owner is its QObject
// parent; its Name is the QObject name, so lookups by name see components and widgets alike.
#pragma once

#include <QObject>
#include <QString>

namespace hopvale {

class TComponent : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE SetName)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  // Enters the component into owner's children (owner may be null). Never fails.
  explicit TComponent(QObject* owner = nullptr);

  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 private:
  int tag_ = 0;
};

}  // namespace hopvale
