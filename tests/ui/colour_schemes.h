// The desktop palettes the window tests set: written as qt6ct colour schemes write them, the 21
// colours of the roles in Qt's order (WindowText, Button, Light, Midlight, Dark, Mid, Text,
// BrightText, ButtonText, Base, Window, Shadow, Highlight, HighlightedText, Link, LinkVisited,
// AlternateBase, NoRole, ToolTipBase, ToolTipText, PlaceholderText), the same in every group.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <ostream>

namespace hopvale::test {

// qt6ct's "darker" scheme, as Debian ships it.
inline constexpr const char* kQt6ctDarker =
    "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
    "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff";

// Windows' "High Contrast Black".
inline constexpr const char* kHighContrastBlack =
    "#ffffff, #000000, #ffffff, #ffffff, #808080, #808080, #ffffff, #ffffff, #ffffff, #000000, "
    "#000000, #000000, #1aebff, #000000, #ffff00, #ffff00, #000000, #000000, #000000, #ffffff, "
    "#ffffff";

inline QPalette SchemePalette(const char* colours) {
  QPalette palette;
  const QStringList names = QString::fromLatin1(colours).split(QLatin1Char(','));
  for (int role = 0; role < names.size(); ++role) {
    if (role == QPalette::NoRole) continue;
    palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(names[role].trimmed()));
  }
  return palette;
}

struct Scheme {
  const char* name;
  const char* colours;  // nullptr: Qt's own light palette
};

inline void PrintTo(const Scheme& scheme, std::ostream* out) {
  *out << scheme.name;
}

}  // namespace hopvale::test
