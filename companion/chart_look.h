// How a companion's chart is coloured: from its view's palette, so that it reads in a light, a
// dark and a high-contrast desktop alike. The ground is the window's (a chart is no field to type
// into, and must not look like one), the text the window's text (black or white where that does
// not read, 4.5 : 1), and each series takes the
// first of a colour-blind-safe set (Okabe and Ito's) that stands out from the ground by 3 : 1,
// made darker or lighter where too few do.
#pragma once

#include <QColor>
#include <QPalette>
#include <vector>

class QChart;

namespace hopvale {

struct ChartColours {
  QColor ground;
  QColor text;  // labels, titles, the legend and the axes' lines
  QColor grid;  // the grid's faint lines, between the text and the ground
  std::vector<QColor> series;
};

// The colours of a chart of count series in palette's active group. Never fails.
ChartColours ChartColoursFor(const QPalette& palette, std::size_t count);

// Gives chart, its axes and its legend the colours; the series take theirs in their order (a
// bar series' sets, a line's pen). Never fails.
void ColourChart(QChart& chart, const ChartColours& colours);

}  // namespace hopvale
