// The default error box: how a failure is shown to the user.
#pragma once

#include <QString>
#include <string_view>

namespace hopvale {

// The text the box shows for message (UTF-8): the message with a full stop appended. What it
// quotes (from its first "'" to its last, the user's text in every message) is isolated
// (U+2068 ... U+2069), so right-to-left letters there cannot reorder the rest, and controls that
// would act instead of showing (C0/C1 controls, line and paragraph separators, bidirectional
// formatting) are written as "<U+XXXX>".
QString ErrorBoxText(std::string_view message);

// Shows ErrorBoxText(message), the application's title (QCoreApplication::applicationName) as
// caption, the critical icon and one OK button; returns
// when the user has closed it. The program's windows take no input meanwhile, and the window
// active before is active again after.
void ShowDefaultErrorBox(std::string_view message);

}  // namespace hopvale
