// A published property's text read and written by name, as a binding line names it.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "settings/property_text.h"
#include "toolkit/published.h"

namespace hopvale::test {

// The names in cls's property list, in list order.
inline QStringList Names(const QMetaObject& cls) {
  QStringList names;
  for (const PublishedProperty& p : PropertyList(&cls)) names << QString::fromLatin1(p.Name());
  return names;
}

// The published property of object called name; a test's own mistake when there is none.
inline PublishedProperty Prop(const QObject& object, const char* name) {
  const auto found = FindPublishedProperty(object.metaObject(), QString::fromLatin1(name));
  if (!found) throw std::logic_error(name);
  return *found;
}

// PropertiesToText in single-property mode.
inline QString Out(QObject& object, const char* name) {
  const PublishedProperty p = Prop(object, name);
  return PropertiesToText(&object, &p);
}

// TextToProperties in single-property mode.
inline void In(QObject& object, const char* name, const QString& text) {
  const PublishedProperty p = Prop(object, name);
  TextToProperties(&object, &p, text);
}

}  // namespace hopvale::test
