#include "toolkit/property_access.h"

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

namespace hopvale {

namespace {

bool HoldsVariant(const QMetaProperty& property) {
  return property.metaType() == QMetaType::fromType<QVariant>();
}

// The accessor sees a QVariant property's value as the QVariant itself, any other as its data.
void* ArgumentOf(QVariant& value, const QMetaProperty& property) {
  return HoldsVariant(property) ? &value : value.data();
}

bool IsSigned(QMetaType type) {
  switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
      return true;
    case QMetaType::Char:
      return std::is_signed_v<char>;
    default:
      return (type.flags() & QMetaType::IsEnumeration) &&
             !(type.flags() & QMetaType::IsUnsignedEnumeration);
  }
}

int CheckedSize(QMetaType type) {
  const auto size = static_cast<int>(type.sizeOf());
  if (size != 1 && size != 2 && size != 4) {
    throw EPropertyError(std::string("Type ") + type.name() + " holds no ordinal value");
  }
  return size;
}

}  // namespace

QVariant ReadProperty(QObject* object, const QMetaProperty& property) {
  QVariant value = HoldsVariant(property) ? QVariant() : QVariant(property.metaType());
  int status = -1;
  void* argv[] = {ArgumentOf(value, property), &value, &status};
  object->qt_metacall(QMetaObject::ReadProperty, property.propertyIndex(), argv);
  return value;
}

void WriteProperty(QObject* object, const QMetaProperty& property, QVariant value) {
  if (!property.isWritable()) {
    throw EPropertyError(std::string("Property ") + property.name() + " is read-only");
  }
  if (!HoldsVariant(property) && value.metaType() != property.metaType()) {
    throw EPropertyError(std::string("Invalid value type for property ") + property.name());
  }
  int status = -1;
  int flags = 0;
  void* argv[] = {ArgumentOf(value, property), &value, &status, &flags};
  object->qt_metacall(QMetaObject::WriteProperty, property.propertyIndex(), argv);
}

std::int64_t OrdinalOf(const QVariant& value) {
  const QMetaType type = value.metaType();
  const int size = CheckedSize(type);
  std::uint32_t bits = 0;
  std::memcpy(&bits, value.constData(), size);  // little and big endian alike below
  if constexpr (std::endian::native == std::endian::big) bits >>= 8 * (4 - size);
  const int unused = 32 - 8 * size;
  if (IsSigned(type)) {
    return static_cast<std::int32_t>(bits << unused) >> unused;
  }
  return bits;
}

QVariant MakeOrdinal(QMetaType type, std::int64_t ordinal) {
  const int size = CheckedSize(type);
  std::int64_t low = -0x80000000ll;
  std::int64_t high = 0xFFFFFFFFll;
  if (size < 4) {
    const std::int64_t span = std::int64_t{1} << (8 * size);
    low = IsSigned(type) ? -span / 2 : 0;
    high = IsSigned(type) ? span / 2 - 1 : span - 1;
  }
  if (ordinal < low || ordinal > high) {
    throw EPropertyError(std::to_string(ordinal) + " does not fit type " + type.name());
  }
  auto bits = static_cast<std::uint32_t>(ordinal);
  if constexpr (std::endian::native == std::endian::big) bits <<= 8 * (4 - size);
  QVariant value(type);
  std::memcpy(value.data(), &bits, size);
  return value;
}

}  // namespace hopvale
