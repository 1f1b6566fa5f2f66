// Failures raised by the settings component (its property text conversion raises
// EPropertyError, toolkit/property_access.h).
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

}  // namespace hopvale
