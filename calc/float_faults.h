// The arithmetic environment: which floating-point faults raise exceptions.
//
// Normally invalid operation, division by zero and overflow raise EInvalidOp, EZeroDivide and
// EOverflow at the faulting operation; underflow, denormal operands and inexact results are
// silent. Inside a MaskedFloatFaults scope (number reading) no fault raises: the operation
// delivers the x87's masked response (default NaN, infinity) and the fault is only recorded.
// The environment is per thread; every fault is cleared once it has been raised, so the next
// operation always starts clean.
#pragma once

#include <cstdint>

namespace hopvale {

enum class FloatFault : std::uint8_t { kInvalidOp = 1, kZeroDivide = 2, kOverflow = 4 };

// The one place where faults are raised. Throws the matching exception unless masked; when
// masked, records the fault in the current scope's flags and returns.
void RaiseFloatFault(FloatFault fault);

// RAII: suppresses all faults for its lifetime, starting with no recorded fault; restores the
// previous environment (and clears what it recorded) when it ends. Scopes nest.
class MaskedFloatFaults {
 public:
  MaskedFloatFaults() noexcept;
  ~MaskedFloatFaults();
  MaskedFloatFaults(const MaskedFloatFaults&) = delete;
  MaskedFloatFaults& operator=(const MaskedFloatFaults&) = delete;

  // Faults recorded in this scope so far, as a bit set of FloatFault values.
  std::uint8_t Recorded() const noexcept;
  bool Recorded(FloatFault fault) const noexcept;

 private:
  bool previousMasked_;
  std::uint8_t previousFlags_;
};

}  // namespace hopvale
