// Builds the window's controls from the layout tables.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <string_view>
#include <vector>

namespace hopvale {

struct BuiltControl {
  std::string_view name;
  QWidget* widget;
};

// Creates every control of WindowControls() under client (the window's client area) with its
// name, place, size, caption or initial text (an input's written with the DecimalMark), colour,
// read-only state, focus policy and accessible name. No change handler is bound. Returns them in
// table order. Fails only when memory runs out.
std::vector<BuiltControl> BuildWindowControls(QWidget* client);

// A field's name for screen readers: its label, and ", " and its unit when it has one.
QString FieldAccessibleName(std::string_view label, std::string_view unit);

// The names of the 26 fields, inputs and results, depth-first by TabOrder from the client area.
std::vector<std::string_view> FieldOrder();

// The names of the tab stops (the inputs) in tab order: FieldOrder() without the results.
std::vector<std::string_view> TabStopOrder();

// The extent of the controls placed on the client area: the scrolled range.
QSize ClientExtent();

}  // namespace hopvale
