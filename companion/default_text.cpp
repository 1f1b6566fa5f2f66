/*
 * Rewrites a text's '.' characters as the active decimal mark.
 */
#include "companion/default_text.h"

#include <algorithm>

#include "calc/decimal_mark.h"

namespace hopvale {

std::string DefaultText(std::string_view canonical) {
  std::string text(canonical);
  // Every '.' changes: with ',' active, "1.25" becomes "1,25".
  std::replace(text.begin(), text.end(), '.', DecimalMark());
  return text;
}

}  // namespace hopvale
