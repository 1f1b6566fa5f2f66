// The frame's guards: where a failure that escapes a handler stops and is shown to the user.
#pragma once

#include <exception>
#include <utility>

#include "calc/exceptions.h"
#include "ui/error_box.h"

namespace hopvale {

// Runs action; a failure escaping it is shown in the default error box and then dropped, so the
// caller goes on. Used around FormCreate, FormDestroy and every handler Qt calls into.
template <typename Action>
void RunGuarded(Action&& action) noexcept {
  try {
    std::forward<Action>(action)();
  } catch (const Exception& failure) {
    ShowDefaultErrorBox(failure.Message());
  } catch (const std::exception& failure) {
    ShowDefaultErrorBox(failure.what());
  } catch (...) {
    ShowDefaultErrorBox("Unknown failure");
  }
}

}  // namespace hopvale
