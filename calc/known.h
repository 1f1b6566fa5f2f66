// A quantity a calculation may lack, and why: what a result that needs it tells the brewer.
// Carried from input to result, so that every result missing a quantity says which one, and the
// results that need nothing missing are computed as usual.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "calc/errors.h"
#include "calc/extended80.h"

namespace hopvale {

struct Known {
  std::optional<Extended80> value;
  std::string need;       // what is lacking, in a message's words ("the tun mass"); empty if known
  bool upstream = false;  // need names a quantity of the calculation this one builds on

  static Known Of(Extended80 v) { return {v, {}}; }
  static Known Lacking(std::string need, bool upstream = false) {
    return {std::nullopt, std::move(need), upstream};
  }
  explicit operator bool() const { return value.has_value(); }
  Extended80 operator*() const { return *value; }
};

// f of the values when all are known and the arithmetic does not fault. Else lacking: the first
// lacking argument's need, or the words of the arithmetic fault.
template <class F, class... A>
Known Lift(F f, const A&... a) {
  const Known* lacking = nullptr;
  ((lacking = !lacking && !a ? &a : lacking), ...);
  if (lacking) return *lacking;
  try {
    return Known::Of(f(*a...));
  } catch (const EMathError& fault) {
    return Known::Lacking(fault.Message());
  }
}

}  // namespace hopvale
