// The window's fonts: the designed ones where installed, else the nearest installed ones at the
// largest pixel size (at most the designed 11) in which every caption fits its label.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace hopvale {

// The designed character height of both fonts, in pixels.
inline constexpr int kDesignedFontPixels = 11;

// The window font: "MS Sans Serif" 11 px where installed and every caption fits its label in
// it as drawn, else a metric stand-in. Never fails.
QFont WindowFont();

// The foot label's font: "MS Serif" 11 px where installed, else the nearest serif at a size in
// which text fits box. Never fails.
QFont FootFont(const QString& text, QSize box);

// Whether caption drawn in font from the top-left of a box of the given size stays inside it;
// wrap breaks it at blanks as a word-wrapping label does; trailing blanks draw nothing.
bool CaptionFits(const QFont& font, const QString& caption, QSize box, bool wrap);

}  // namespace hopvale
