#include "calc/float_faults.h"

#include "calc/errors.h"

namespace hopvale {

namespace {

// The environment of this thread. A throw never records anything, so once a fault has become an
// exception no trace of it is left for the next operation.
thread_local bool tMasked = false;
thread_local std::uint8_t tRecorded = 0;

}  // namespace

void RaiseFloatFault(FloatFault fault) {
  if (tMasked) {
    tRecorded = static_cast<std::uint8_t>(tRecorded | static_cast<std::uint8_t>(fault));
    return;
  }
  switch (fault) {
    case FloatFault::kInvalidOp:
      throw EInvalidOp();
    case FloatFault::kZeroDivide:
      throw EZeroDivide();
    case FloatFault::kOverflow:
      throw EOverflow();
  }
  throw EInvalidOp();  // a value outside the enumeration is itself an invalid operation
}

MaskedFloatFaults::MaskedFloatFaults() noexcept
    : previousMasked_(tMasked), previousFlags_(tRecorded) {
  tMasked = true;
  tRecorded = 0;
}

MaskedFloatFaults::~MaskedFloatFaults() {
  tMasked = previousMasked_;
  tRecorded = previousFlags_;
}

// While a nested scope is alive this reads the innermost scope's faults.
std::uint8_t MaskedFloatFaults::Recorded() const noexcept {
  return tRecorded;
}

bool MaskedFloatFaults::Recorded(FloatFault fault) const noexcept {
  return (tRecorded & static_cast<std::uint8_t>(fault)) != 0;
}

}  // namespace hopvale
