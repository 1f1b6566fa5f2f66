// Text that stays readable in whatever palette the desktop hands Qt: dark schemes and
// high-contrast themes included. A pair of text and background colours reads when its contrast
// ratio (WCAG 2) is at least 4.5 : 1; colours that already read are never touched, so a light
// palette shows exactly the colours the layout gives.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace hopvale {

inline constexpr double kReadableContrast = 4.5;

// The WCAG 2 contrast ratio of two opaque colours, from 1 (equal) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// first when it reads on background, else second when it does, else black or white, whichever
// reads better. Never fails.
QColor ReadableOn(const QColor& background, const QColor& first, const QColor& second);

// The palette with each text role (window, field, button and tooltip text) that does not read
// on its background replaced, in the active and inactive groups; the disabled group, whose
// text is meant to look faint, stays as it is. Never fails.
QPalette WithReadableText(QPalette palette);

// Keeps the application's palette and the tooltips' palette readable: now, and whenever the
// desktop hands Qt another palette. Roles that already read are never set.
void KeepApplicationTextReadable();

// Which colour a widget's text takes first, where it reads on the widget's background.
enum class TextPreference {
  kInherited,  // the text colour inherited from the parent; then the fixed one
  kFixed,      // the fixed colour; then the inherited one
};

// Keeps the text role of widget readable on its background role, now and after every change
// of its palette (a new colour, another palette from the desktop): the preferred colour where
// it reads, else the other, else black or white. Never fails.
void KeepTextReadable(QWidget& widget, QPalette::ColorRole textRole, const QColor& fixed,
                      TextPreference preference);

}  // namespace hopvale
