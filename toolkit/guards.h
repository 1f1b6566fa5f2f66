// The frame's guards: where a failure that escapes a handler stops and is shown to the user.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "base/exception.h"
#include "toolkit/error_box.h"

namespace hopvale {

// Runs action; a failure escaping it is handed to show (the default error box unless told) and
// then dropped, so the caller goes on. Used around FormCreate, FormDestroy and every handler Qt
// calls into. Returns whether action ended without a failure.
template <typename Action, typename Show = void (*)(std::string_view)>
bool RunGuarded(Action&& action, Show show = &ShowDefaultErrorBox) noexcept {
  try {
    std::forward<Action>(action)();
    return true;
  } catch (const Exception& failure) {
    show(failure.Message());
  } catch (const std::exception& failure) {
    show(failure.what());
  } catch (...) {
    show("Unknown failure");
  }
  return false;
}

}  // namespace hopvale
