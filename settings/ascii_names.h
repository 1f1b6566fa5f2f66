// Name comparison as the settings store does it: only the ASCII letters a-z are folded to upper
// case; every other character compares by its code.
#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

namespace hopvale {

// Equal over the full length with ASCII letter case ignored. Never fails.
bool SameTextAscii(std::string_view a, std::string_view b);
bool SameTextAscii(QStringView a, QStringView b);

// Negative, zero or positive as a sorts before, with or after b, character by character with
// ASCII letters folded; a name that begins another sorts first. Never fails.
int CompareTextAscii(QStringView a, QStringView b);

// text with ASCII a-z turned into upper case. Never fails.
QString UpperCaseAscii(QString text);

}  // namespace hopvale
