// How far two colours stand apart to the eye: the WCAG 2 contrast ratio, which the window's
// readable texts and the companions' charts both hold their colours to.
#pragma once

#include <QColor>

namespace hopvale {

// Text reads on its background from 4.5 : 1 (WCAG 2, 1.4.3); a field's border, a chart's bar or
// line shows against what lies behind it from 3 : 1 (1.4.11).
inline constexpr double kReadableContrast = 4.5;
inline constexpr double kVisibleBorderContrast = 3.0;

// The WCAG 2 contrast ratio of two opaque colours, from 1 (equal) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace hopvale
