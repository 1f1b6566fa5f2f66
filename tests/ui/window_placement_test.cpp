// Where the main window goes: the designed outer size in the frame it was designed for, a client
// area never smaller than the layout in a thicker frame, and the whole window on the screen's
// available area.
#include <gtest/gtest.h>

#include "ui/window_placement.h"

inline void PrintTo(const QPoint& p, std::ostream* out) {
  *out << p.x() << "," << p.y();
}
inline void PrintTo(const QSize& s, std::ostream* out) {
  *out << s.width() << "x" << s.height();
}

namespace hopvale {
namespace {

const QPoint kDesignedPlace(193, 92);
const QSize kDesignedOuter(483, 473), kLayout(467, 446);

struct PlacementRow {
  const char* name;
  QPoint wanted;
  QMargins frame;  // left, top (title bar included), right, bottom
  QRect available;
  QPoint outerTopLeft;
  QSize client;
};

void PrintTo(const PlacementRow& row, std::ostream* out) {
  *out << row.name;
}

class PlaceWindowTest : public testing::TestWithParam<PlacementRow> {};

TEST_P(PlaceWindowTest, GivesThisPlaceAndClient) {
  const PlacementRow& row = GetParam();
  const WindowPlace place =
      PlaceWindow(row.wanted, kDesignedOuter, kLayout, row.frame, row.available);
  EXPECT_EQ(place.outerTopLeft, row.outerTopLeft);
  EXPECT_EQ(place.client, row.client);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlaceWindowTest,
    testing::Values(
        // No window manager: the client area is the designed outer size.
        PlacementRow{"NoFrame", kDesignedPlace, {}, {0, 0, 1024, 768}, kDesignedPlace, {483, 473}},
        // The frame the layout was drawn in: the layout fills the client area exactly.
        PlacementRow{"DesignedFrame",
                     kDesignedPlace,
                     {8, 19, 8, 8},
                     {0, 0, 1024, 768},
                     kDesignedPlace,
                     {467, 446}},
        // A 34-pixel title bar: the window grows, the layout keeps its room.
        PlacementRow{"TallTitleBar",
                     kDesignedPlace,
                     {4, 34, 4, 4},
                     {0, 0, 1024, 768},
                     kDesignedPlace,
                     {475, 446}},
        // 1280x1024 at scale 2 is 640x512: the window moves left and up onto it.
        PlacementRow{"ScaleTwoOnASmallScreen",
                     kDesignedPlace,
                     {1, 17, 1, 3},
                     {0, 0, 640, 512},
                     {157, 39},
                     {481, 453}},
        // A panel at the top: the available area starts below it.
        PlacementRow{"BelowAPanel", {193, 10}, {}, {0, 30, 1024, 738}, {193, 30}, {483, 473}},
        PlacementRow{"LeftOfTheScreen", {-50, -20}, {}, {0, 0, 1024, 768}, {0, 0}, {483, 473}},
        PlacementRow{"SecondScreen", {1500, 92}, {}, {1024, 0, 800, 600}, {1341, 92}, {483, 473}},
        // Smaller than the layout: the window takes the whole available area, scroll bars show.
        PlacementRow{"ScreenSmallerThanTheLayout",
                     kDesignedPlace,
                     {2, 20, 2, 2},
                     {0, 0, 400, 300},
                     {0, 0},
                     {396, 278}}),
    [](const testing::TestParamInfo<PlacementRow>& info) { return info.param.name; });

}  // namespace
}  // namespace hopvale
