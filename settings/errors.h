// Failures raised by the settings component and its property text conversion.
#pragma once

#include <string>
#include <string_view>

#include "base/exception.h"

namespace hopvale {

// The component's owner is not a form: "Invalid class typecast".
class EInvalidCast : public Exception {
 public:
  EInvalidCast() : Exception("Invalid class typecast") {}
  std::string_view ClassName() const noexcept override { return "EInvalidCast"; }
};

// A settings component that has no owner at all, so there is no form to bind against.
class ENoOwnerForm : public Exception {
 public:
  explicit ENoOwnerForm(const std::string& componentName)
      : Exception("Component '" + componentName + "' has no owner form") {}
  std::string_view ClassName() const noexcept override { return "ENoOwnerForm"; }
};

// A property that has no text: a class-kind property holding no object, a property of no
// listed kind, or a value that does not fit the property's type.
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
  std::string_view ClassName() const noexcept override { return "EPropertyError"; }
};

}  // namespace hopvale
