// The failures of the number conversions and the arithmetic. Each carries the message that
// the default error box shows (with a full stop appended) and that hopvale-calc prints.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace hopvale {

// Root of every failure the program raises on purpose.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // The class name as the user-facing kind ("EConvertError", "EOverflow", ...).
  virtual std::string_view ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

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
