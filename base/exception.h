// Exception: the root of every failure the program raises on purpose, shared by the calculation,
// the registry layer and the settings component.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace hopvale {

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

}  // namespace hopvale
