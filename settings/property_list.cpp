#include "settings/property_list.h"

#include <algorithm>

#include "settings/ascii_names.h"
#include "settings/own_classes.h"

namespace hopvale {

namespace {

PublishedProperty Describe(const QMetaProperty& meta) {
  return {meta, PropertyKind(meta), PropertyTypeName(meta), QString::fromLatin1(meta.name())};
}

// Visits the properties that each of our classes declares itself, most derived class first;
// stops when visit returns true.
template <typename Visit>
void ForEachDeclared(const QMetaObject* cls, Visit visit) {
  for (; IsOwnClass(cls); cls = cls->superClass()) {
    for (int i = cls->propertyOffset(); i < cls->propertyCount(); ++i) {
      if (visit(cls->property(i))) return;
    }
  }
}

}  // namespace

std::vector<PublishedProperty> PropertyList(const QMetaObject* cls) {
  std::vector<PublishedProperty> declared;
  ForEachDeclared(cls, [&](const QMetaProperty& meta) {
    PublishedProperty property = Describe(meta);
    const bool hidden = std::any_of(declared.begin(), declared.end(), [&](const auto& p) {
      return SameTextAscii(p.name, property.name);
    });
    if (!hidden) declared.push_back(std::move(property));
    return false;
  });
  std::vector<PublishedProperty> list;
  for (PublishedProperty& property : declared) {
    if (IsListedKind(property.kind)) list.push_back(std::move(property));
  }
  std::sort(list.begin(), list.end(), [](const PublishedProperty& a, const PublishedProperty& b) {
    return CompareTextAscii(a.name, b.name) < 0;
  });
  return list;
}

std::optional<PublishedProperty> FindPublishedProperty(const QMetaObject* cls, QStringView name) {
  std::optional<PublishedProperty> found;
  if (name.isEmpty()) return found;
  ForEachDeclared(cls, [&](const QMetaProperty& meta) {
    if (!SameTextAscii(QString::fromLatin1(meta.name()), name)) return false;
    found = Describe(meta);
    return true;
  });
  return found;
}

}  // namespace hopvale
