// Binding lines of the settings component: seven fields separated by ";" naming a component,
// one of its properties, a default text, a registry key path and value name, an unread field,
// and the save switch.
#pragma once

#include <QChar>
#include <QString>

namespace hopvale {

// Field number index of line (0 = before the first separator), trimmed of every character below
// code 33 at both ends; empty past the last separator or for a negative index. Never fails.
QString GetField(const QString& line, int index, QChar separator);

// True when at least one of fields 0, 1, 3 and 4 (separator ";") is non-empty. Never fails.
bool IsValidItem(const QString& line);

// A binding line split once: each member is GetField(line, n, ';') for its field n.
struct BindingLine {
  QString component;    // 0: the owner form's Name exactly, or an owned component's
  QString property;     // 1: a published property of that target
  QString defaultText;  // 2: what Load gives when nothing is stored
  QString keyPath;      // 3: below the registry root; empty for the root itself
  QString valueName;    // 4: empty for the key's unnamed value
  QString saveSwitch;   // 6: exactly "1" keeps Save from writing the line

  // IsValidItem of the line. Never fails.
  bool IsValid() const {
    return !component.isEmpty() || !property.isEmpty() || !keyPath.isEmpty() ||
           !valueName.isEmpty();
  }
  bool IsSaved() const { return saveSwitch != u"1"; }
};

// Never fails.
BindingLine SplitBindingLine(const QString& line);

// The line that binds component's property to the value valueName of keyPath, with defaultText
// when nothing is stored, saved: "component;property;default;key;value;1;0". Never fails.
QString ComposeBindingLine(QStringView component, QStringView property, QStringView defaultText,
                           QStringView keyPath, QStringView valueName);

}  // namespace hopvale
