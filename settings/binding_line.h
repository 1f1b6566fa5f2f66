// Binding lines of the settings component: fields separated by ";", and the test that decides
// whether Load and Save look at a line at all.
#pragma once

#include <QChar>
#include <QString>

namespace hopvale {

// Field number index of line (0 = before the first separator), trimmed of every character below
// code 33 at both ends; empty past the last separator or for a negative index. Never fails.
QString GetField(const QString& line, int index, QChar separator);

// True when at least one of fields 0, 1, 3 and 4 (separator ";") is non-empty. Never fails.
bool IsValidItem(const QString& line);

}  // namespace hopvale
