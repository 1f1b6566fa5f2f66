// TColor and TCursor: integer property types whose texts use identifiers ("clBtnFace",
// "crHourGlass") where one exists. They are plain enumerations on purpose (no Q_ENUM): the
// property text conversion treats them as integers and recognises them by their type names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hopvale {

enum TColor : std::int32_t {};  // a 32-bit colour number; system colours have the top bit set
enum TCursor : std::int16_t {};

// The first colour identifier with that value, if any. Never fails.
std::optional<std::string_view> ColorToIdent(std::int32_t color);
// The value of the colour identifier equal to ident with ASCII letter case ignored. Never fails.
std::optional<std::int32_t> IdentToColor(std::string_view ident);
// The first cursor identifier with that value, if any. Never fails.
std::optional<std::string_view> CursorToIdent(std::int32_t cursor);
// The value of the cursor identifier equal to ident with ASCII letter case ignored. Never fails.
std::optional<std::int32_t> IdentToCursor(std::string_view ident);

}  // namespace hopvale
