#include "settings/property_write_guard.h"

namespace hopvale {

namespace property_write_guard_detail {

bool& Armed() {
  thread_local bool armed = false;
  return armed;
}

std::exception_ptr& Parked() {
  thread_local std::exception_ptr parked;
  return parked;
}

}  // namespace property_write_guard_detail

using property_write_guard_detail::Armed;
using property_write_guard_detail::Parked;

PropertyWriteScope::PropertyWriteScope()
    : savedArmed_(Armed()), savedParked_(std::exchange(Parked(), nullptr)) {
  Armed() = true;
}

PropertyWriteScope::~PropertyWriteScope() {
  Armed() = savedArmed_;
  Parked() = std::move(savedParked_);
}

void PropertyWriteScope::RethrowParked() {
  Armed() = false;
  if (std::exception_ptr failure = std::exchange(Parked(), nullptr)) {
    std::rethrow_exception(failure);
  }
}

}  // namespace hopvale
