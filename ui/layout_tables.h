// The window's layout as data: every control with its parent, place, size, tab order and
// caption, in pixels of a 96 dpi display.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace hopvale {

enum class ControlKind : std::uint8_t { kPanel, kGroupBox, kLabel, kEdit, kMaskEdit };

struct ControlLayout {
  std::string_view name;  // the control's member and object name
  ControlKind kind;
  std::string_view parent;  // empty: the window's client area
  int left, top, width, height;
  int tabOrder;  // -1 for labels, which have none
  // Panels, group boxes and labels; a field's default text comes from calc/water_fields.h.
  std::string_view caption;
};

inline constexpr int kLabelTextHeight = 13;

// Whether a label wraps its caption at blanks: one that is two text lines high.
constexpr bool WrapsCaption(const ControlLayout& row) {
  return row.kind == ControlKind::kLabel && row.height >= 2 * kLabelTextHeight;
}

// "Maltwick", 62 blanks, "rev 1.1".
inline constexpr std::string_view kWindowCaption =
    "Maltwick                                                              rev 1.1";
inline constexpr int kWindowLeft = 193, kWindowTop = 92, kWindowWidth = 483, kWindowHeight = 473;

// Every control, parents before their children, each parent's children in creation order
// (later siblings are drawn over earlier ones).
std::span<const ControlLayout> WindowControls();

}  // namespace hopvale
