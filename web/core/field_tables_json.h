// The field tables of the three calculations as one JSON text, which the page builds its forms
// from: every key, label, unit and default it shows comes from the tables the desktop and
// hopvale-calc read, never from a copy in the page.
#pragma once

#include <string>

namespace hopvale::web {

// {"version": ..., "volumes": {"inputs": [...], "results": [...]}, "mash": {...},
//  "chemistry": {...}}; each field {"key", "label", "unit": {"us", "metric"},
// "default": {"us", "metric"}, "quantity", "decimals"} (the brew-day decimals of its kind), plus
// what the calculation adds ("whenEmpty"). Throws only std::bad_alloc.
std::string FieldTablesJson();

}  // namespace hopvale::web
