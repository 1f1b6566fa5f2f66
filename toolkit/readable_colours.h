// Text that stays readable and field borders that stay visible in whatever palette and style the
// desktop hands Qt: dark schemes and high-contrast themes included. A pair of text and
// background colours reads when its contrast ratio (WCAG 2) is at least 4.5 : 1, a field's
// border shows when it reaches 3 : 1 against what lies behind the field (WCAG 2, 1.4.11);
// colours that already do are never touched, so a light palette shows exactly the colours the
// layout gives.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "toolkit/contrast_ratio.h"

namespace hopvale {

class TCustomEdit;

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

// How a field's frame stands out as its style draws it in a colour group: the contrast against
// background of the frame's most contrasting pixel in its two outer rings (the shadow line of a
// sunken frame, the outline of a flat one), and that pixel's colour. Never fails.
struct BorderSeen {
  double contrast;
  QColor colour;
};
BorderSeen FrameBorder(const TCustomEdit& field, QPalette::ColorGroup group,
                       const QColor& background);

// Keeps field's border visible on its parent's background, now and after every change of
// palette or style: where the style's frame falls short of kVisibleBorderContrast, the field
// draws a one-pixel outline, the frame's own colour made darker or lighter until it reaches it
// (TCustomEdit::SetOutline). Never fails.
void KeepBorderVisible(TCustomEdit& field);

// The colour a field's placeholder takes on base: text faded towards base as far as it still
// reads there (kReadableContrast), so that it reads and yet never passes for a typed value (a
// high-contrast scheme may give placeholders the text's own colour, or a bright green). text
// itself when it does not read on base. Never fails.
QColor FadedText(const QColor& base, const QColor& text);

// Keeps the placeholder colour of window, and so of every field in it, FadedText on the fields'
// ground, now and after every change of its palette. Never fails.
void KeepPlaceholdersFaded(QWidget& window);

}  // namespace hopvale
