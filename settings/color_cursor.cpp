#include "settings/color_cursor.h"

#include <array>

#include "settings/ascii_names.h"

namespace hopvale {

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
