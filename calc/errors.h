// The failures of the number conversions and the arithmetic. Each carries the message that
// the default error box shows (with a full stop appended) and that hopvale-calc prints.
#pragma once

#include <string_view>

#include "base/exception.h"

namespace hopvale {

// A text that is not a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  std::string_view ClassName() const noexcept override { return "EConvertError"; }
};

// Common parent of the three arithmetic faults.
class EMathError : public Exception {
 public:
  using Exception::Exception;
  std::string_view ClassName() const noexcept override { return "EMathError"; }
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
  std::string_view ClassName() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
  std::string_view ClassName() const noexcept override { return "EZeroDivide"; }
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
  std::string_view ClassName() const noexcept override { return "EOverflow"; }
};

}  // namespace hopvale
