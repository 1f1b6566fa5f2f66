#include "settings/value_text.h"

#include <array>
#include <bit>
#include <map>

#include "base/ascii_case.h"
#include "calc/errors.h"

namespace hopvale {

namespace {

[[noreturn]] void NotAnInteger(QStringView text) {
  throw EConvertError("'" + text.toString().toStdString() + "' is not a valid integer value");
}

int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int digit = 99;
  if (u >= u'0' && u <= u'9') digit = u - u'0';
  if (base == 16 && u >= u'a' && u <= u'f') digit = u - u'a' + 10;
  if (base == 16 && u >= u'A' && u <= u'F') digit = u - u'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

std::int64_t TextToInteger(QStringView text) {
  constexpr std::int64_t kMax = 0xFFFFFFFFll;
  constexpr std::int64_t kMin = -0x80000000ll;
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) NotAnInteger(text);
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) NotAnInteger(text);
    magnitude = magnitude * base + digit;
    if (magnitude > kMax) NotAnInteger(text);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < kMin) NotAnInteger(text);
  return value;
}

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

namespace {

struct IdentValue {
  std::string_view ident;
  std::int32_t value;
};

constexpr std::int32_t Sys(std::uint32_t n) {
  return static_cast<std::int32_t>(0x80000000u | n);
}

// Looked up in this order: the first identifier of a value is the one written.
constexpr std::array<IdentValue, 42> kColors{{
    {"clBlack", 0x000000},          {"clMaroon", 0x000080},
    {"clGreen", 0x008000},          {"clOlive", 0x008080},
    {"clNavy", 0x800000},           {"clPurple", 0x800080},
    {"clTeal", 0x808000},           {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},         {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},           {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},           {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},           {"clWhite", 0xFFFFFF},
    {"clScrollBar", Sys(0x00)},     {"clBackground", Sys(0x01)},
    {"clActiveCaption", Sys(0x02)}, {"clInactiveCaption", Sys(0x03)},
    {"clMenu", Sys(0x04)},          {"clWindow", Sys(0x05)},
    {"clWindowFrame", Sys(0x06)},   {"clMenuText", Sys(0x07)},
    {"clWindowText", Sys(0x08)},    {"clCaptionText", Sys(0x09)},
    {"clActiveBorder", Sys(0x0A)},  {"clInactiveBorder", Sys(0x0B)},
    {"clAppWorkSpace", Sys(0x0C)},  {"clHighlight", Sys(0x0D)},
    {"clHighlightText", Sys(0x0E)}, {"clBtnFace", Sys(0x0F)},
    {"clBtnShadow", Sys(0x10)},     {"clGrayText", Sys(0x11)},
    {"clBtnText", Sys(0x12)},       {"clInactiveCaptionText", Sys(0x13)},
    {"clBtnHighlight", Sys(0x14)},  {"cl3DDkShadow", Sys(0x15)},
    {"cl3DLight", Sys(0x16)},       {"clInfoText", Sys(0x17)},
    {"clInfoBk", Sys(0x18)},        {"clNone", 0x1FFFFFFF},
}};

constexpr std::array<IdentValue, 20> kCursors{{
    {"crDefault", 0},   {"crArrow", -2},      {"crCross", -3},      {"crIBeam", -4},
    {"crSizeNESW", -6}, {"crSizeNS", -7},     {"crSizeNWSE", -8},   {"crSizeWE", -9},
    {"crUpArrow", -10}, {"crHourGlass", -11}, {"crDrag", -12},      {"crNoDrop", -13},
    {"crHSplit", -14},  {"crVSplit", -15},    {"crMultiDrag", -16}, {"crSQLWait", -17},
    {"crNo", -18},      {"crAppStart", -19},  {"crHelp", -20},      {"crSize", -5},
}};

template <std::size_t N>
std::optional<std::string_view> ValueToIdent(const std::array<IdentValue, N>& table,
                                             std::int32_t value) {
  for (const IdentValue& entry : table) {
    if (entry.value == value) return entry.ident;
  }
  return std::nullopt;
}

template <std::size_t N>
std::optional<std::int32_t> IdentToValue(const std::array<IdentValue, N>& table,
                                         std::string_view ident) {
  for (const IdentValue& entry : table) {
    if (SameTextAscii(entry.ident, ident)) return entry.value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> ColorToIdent(std::int32_t color) {
  return ValueToIdent(kColors, color);
}
std::optional<std::int32_t> IdentToColor(std::string_view ident) {
  return IdentToValue(kColors, ident);
}
std::optional<std::string_view> CursorToIdent(std::int32_t cursor) {
  return ValueToIdent(kCursors, cursor);
}
std::optional<std::int32_t> IdentToCursor(std::string_view ident) {
  return IdentToValue(kCursors, ident);
}

}  // namespace hopvale
