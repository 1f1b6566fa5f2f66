// Real6: the legacy 6-byte real in which every kept quantity is held. Byte 0 is the biased
// exponent (bias 129, 0 means zero); bytes 1-5 hold the 39-bit fraction, lowest byte first, with
// the sign in bit 7 of byte 5. 40-bit significand with an implied leading 1; no infinity, NaN,
// denormal or negative zero.
#pragma once

#include <array>
#include <cstdint>

#include "calc/extended80.h"

namespace hopvale {

struct Real6 {
  std::array<std::uint8_t, 6> bytes{};  // in order of address

  friend bool operator==(const Real6&, const Real6&) = default;
};

// Exact widening; never fails.
Extended80 Real6ToExtended80(Real6 value);

// Rounds to 40 significant bits, to nearest with ties away from zero. Magnitudes that round
// below 2^-128 give zero (silently, sign dropped). Raises EOverflow for magnitudes that round to
// 2^127 or more, and for infinities; raises EInvalidOp for a NaN.
Real6 Extended80ToReal6(Extended80 value);

// Real6ToExtended80(Extended80ToReal6(value)) in one step, without the six bytes in between: the
// value a stored quantity keeps, as its later uses see it. Same result, same faults.
Extended80 Extended80ThroughReal6(Extended80 value);

}  // namespace hopvale
