#include "settings/own_classes.h"

#include <QByteArray>

namespace hopvale {

bool IsOwnClass(const QMetaObject* cls) {
  return cls != nullptr && QByteArray(cls->className()).startsWith("hopvale::");
}

QByteArray UnqualifiedTypeName(const QByteArray& typeName) {
  const qsizetype colons = typeName.lastIndexOf("::");
  return colons < 0 ? typeName : typeName.mid(colons + 2);
}

}  // namespace hopvale
