// The default error box: how a failure is shown to the user.
#pragma once

#include <string_view>

namespace hopvale {

// The application title: the caption of every error box and the program's name on the desktop.
inline constexpr char kApplicationTitle[] = "Hopvale";

// Shows message (UTF-8) with a full stop appended, caption "Hopvale", the critical icon and one
// OK button; returns when the user has closed it. The program's windows take no input
// meanwhile, and the window active before is active again after.
void ShowDefaultErrorBox(std::string_view message);

}  // namespace hopvale
