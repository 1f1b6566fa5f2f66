#include "settings/enum_text.h"

#include <bit>
#include <map>

namespace hopvale {

namespace {

// Element number -> name, ascending; the first flag declared for an element wins.
std::map<int, QString> SetElements(const QMetaEnum& setType) {
  std::map<int, QString> elements;
  for (int i = 0; i < setType.keyCount(); ++i) {
    const auto bits = static_cast<std::uint32_t>(setType.value(i));
    if (std::has_single_bit(bits)) {
      elements.emplace(std::countr_zero(bits), QString::fromLatin1(setType.key(i)));
    }
  }
  return elements;
}

}  // namespace

QString EnumValueName(int value, const QMetaEnum& type) {
  int lowest = -1;
  for (int i = 0; i < type.keyCount(); ++i) {
    if (type.value(i) == value) return QString::fromLatin1(type.key(i));
    if (lowest < 0 || type.value(i) < type.value(lowest)) lowest = i;
  }
  return lowest < 0 ? QString() : QString::fromLatin1(type.key(lowest));
}

QString SetToText(std::uint32_t value, const QMetaEnum& setType) {
  QString text = QStringLiteral("[");
  for (const auto& [element, name] : SetElements(setType)) {
    if (value & (std::uint32_t{1} << element)) text += name + u',';
  }
  if (text.endsWith(u',')) text.chop(1);
  return text + u']';
}

std::uint32_t TextToSet(const QString& text, const QMetaEnum& setType) {
  std::uint32_t value = 0;
  for (const auto& [element, name] : SetElements(setType)) {
    if (text.contains(name, Qt::CaseSensitive)) value |= std::uint32_t{1} << element;
  }
  return value;
}

}  // namespace hopvale
