// Keeps failures of property setters out of Qt's frames. A setter of a published property that
// can fail (an edit field's Text, whose change event runs the calculation) wraps its body in
// GuardPropertyWrite. When the property text conversion writes the property, the failure is
// caught inside the setter, parked, and raised again by WriteProperty once control is back in
// our own frames; when the setter is called directly, the failure passes as usual.
#pragma once

#include <exception>
#include <utility>

namespace hopvale {

namespace property_write_guard_detail {
bool& Armed();                 // true while WriteProperty is about to enter a setter
std::exception_ptr& Parked();  // the failure a guarded setter caught
}  // namespace property_write_guard_detail

// Runs body. Inside a write by the property text conversion, a failure of body is parked for
// that write instead of leaving the setter; otherwise body's failures pass through.
template <typename Body>
void GuardPropertyWrite(Body&& body) {
  bool& armed = property_write_guard_detail::Armed();
  if (!armed) {
    std::forward<Body>(body)();
    return;
  }
  armed = false;  // whatever the body calls in turn is an ordinary call
  try {
    std::forward<Body>(body)();
  } catch (...) {
    property_write_guard_detail::Parked() = std::current_exception();
  }
}

// Arms the guard for one setter call and restores the state it found (writes may nest: a
// setter's change event can start another load).
class PropertyWriteScope {
 public:
  PropertyWriteScope();
  ~PropertyWriteScope();
  PropertyWriteScope(const PropertyWriteScope&) = delete;
  PropertyWriteScope& operator=(const PropertyWriteScope&) = delete;

  // Disarms the guard; raises the failure the setter parked, if any.
  void RethrowParked();

 private:
  bool savedArmed_;
  std::exception_ptr savedParked_;
};

}  // namespace hopvale
