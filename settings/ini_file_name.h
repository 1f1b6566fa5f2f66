// The settings component's file name: kept in one normal form, read by nothing else.
#pragma once

#include <QString>

namespace hopvale {

// Drops the extension (the part from the last "." that follows every "\" and ":"), appends
// ".INI" and turns ASCII a-z into upper case: "c:\Data.Dir\app" -> "C:\DATA.DIR\APP.INI".
// Never fails.
QString NormalizeIniFileName(const QString& text);

}  // namespace hopvale
