// Where a companion window opens: beside the main window where the screen has room, clear of
// the other companions where it can be, never past the screen's edges; a kept place restored
// on the screens there are now. Outer rectangles, as the window manager frames them.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "companion/companion_place.h"

inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace hopvale {
namespace {

// The main window as it opens at scale 1 (outer 193,92, 483x473) on a 1920x1080 screen.
const QRect kMain(193, 92, 483, 473);
const QRect kFullHd(0, 0, 1920, 1080);
const QSize kSmallest(200, 150);

struct BesideRow {
  const char* name;
  QSize wanted;
  QRect owner;
  std::vector<QRect> others;
  QRect available;
  QRect placed;
};

void PrintTo(const BesideRow& row, std::ostream* out) {
  *out << row.name;
}

class PlaceBesideTest : public testing::TestWithParam<BesideRow> {};

TEST_P(PlaceBesideTest, GivesThisRectangleInsideTheScreen) {
  const BesideRow& row = GetParam();
  const QRect placed = PlaceBeside(row.wanted, row.owner, row.others, row.available, kSmallest);
  EXPECT_EQ(placed, row.placed);
  EXPECT_TRUE(row.available.contains(placed));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlaceBesideTest,
    testing::Values(
        // Room on the right: there, level with the main window's top.
        BesideRow{"Right", {800, 600}, kMain, {}, kFullHd, {676, 92, 800, 600}},
        // Taller than the room below the main window's top: moved up, still on the right.
        BesideRow{"RightMovedUp", {800, 1000}, kMain, {}, kFullHd, {676, 80, 800, 1000}},
        // No room on the right: on the left.
        BesideRow{"Left", {500, 400}, {1300, 100, 483, 473}, {}, kFullHd, {800, 100, 500, 400}},
        // Too wide for either side: below.
        BesideRow{"Below", {1500, 400}, kMain, {}, kFullHd, {193, 565, 1500, 400}},
        // A companion already on the right: the next one goes where it covers neither.
        BesideRow{"ClearOfTheOther",
                  {800, 380},
                  kMain,
                  {{676, 92, 800, 600}},
                  kFullHd,
                  {676, 692, 800, 380}},
        // Too large for any side: shrunk into the side that keeps the most of it.
        BesideRow{"ShrunkOnTheRight", {1630, 697}, kMain, {}, kFullHd, {676, 92, 1244, 697}},
        // The second of two large windows: shrunk below the main window rather than over the
        // first, keeping more than a third of itself.
        BesideRow{"ShrunkClearOfTheOther",
                  {827, 997},
                  kMain,
                  {{676, 92, 1244, 697}},
                  kFullHd,
                  {0, 565, 676, 515}},
        // Where clear of the other it would keep too little of itself: over the other,
        // still clear of the main window.
        BesideRow{"OverTheOtherRatherThanTiny",
                  {1100, 1000},
                  kMain,
                  {{676, 0, 1244, 1080}},
                  kFullHd,
                  {676, 80, 1100, 1000}},
        // 144 dpi on 1920x1080 (1280x720): clear of the schedule only a strip 155 high is
        // left, so the window rather lies over the schedule, as large as the room beside the
        // main window allows.
        BesideRow{"OverTheOtherRatherThanAStrip",
                  {827, 700},
                  kMain,
                  {{676, 92, 604, 464}},
                  {0, 0, 1280, 720},
                  {676, 20, 604, 700}},
        // Scale 2 on 1280x1024 (640x512): the main window fills the screen, so the companion
        // lies over it, wholly on the screen.
        BesideRow{"NoRoomBesideIt",
                  {827, 499},
                  {157, 0, 483, 512},
                  {},
                  {0, 0, 640, 512},
                  {0, 0, 640, 499}},
        // A panel on the left and a second screen's coordinates: inside the available area.
        BesideRow{"SecondScreenBesideAPanel",
                  {600, 500},
                  {1950, 50, 483, 473},
                  {},
                  {1960, 0, 1280, 1024},
                  {2433, 50, 600, 500}}),
    [](const testing::TestParamInfo<BesideRow>& info) { return info.param.name; });

TEST(FreeRectanglesTest, AreTheLargestClearOfEveryOccupiedOne) {
  const std::vector<QRect> free = FreeRectangles({0, 0, 100, 100}, {{40, 40, 20, 20}});
  const std::vector<QRect> expected{
      {0, 0, 40, 100}, {60, 0, 40, 100}, {0, 0, 100, 40}, {0, 60, 100, 40}};
  EXPECT_EQ(free, expected);
  // Two occupied rectangles that leave one strip between them, and one inside another.
  EXPECT_EQ(FreeRectangles({0, 0, 100, 100}, {{0, 0, 40, 100}, {60, 0, 40, 100}, {0, 0, 10, 10}}),
            std::vector<QRect>{QRect(40, 0, 20, 100)});
  EXPECT_TRUE(FreeRectangles({0, 0, 100, 100}, {{-10, -10, 200, 200}}).empty());
}

TEST(PlaceKeptTest, ComesBackWhereItWasOnAScreenThereIsNow) {
  const std::vector<QRect> screens{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  EXPECT_EQ(PlaceKept({700, 90, 800, 600}, screens), QRect(700, 90, 800, 600));
  EXPECT_EQ(PlaceKept({2000, 100, 800, 600}, screens), QRect(2000, 100, 800, 600));
  // Partly past an edge: moved onto the screen it lies most on; larger than it: shrunk.
  EXPECT_EQ(PlaceKept({1800, 900, 800, 600}, screens), QRect(1920, 424, 800, 600));
  EXPECT_EQ(PlaceKept({-100, -50, 2500, 1200}, {{0, 0, 1920, 1040}}), QRect(0, 0, 1920, 1040));
  // On a screen that is gone, or empty: not used.
  EXPECT_EQ(PlaceKept({4000, 100, 800, 600}, screens), std::nullopt);
  EXPECT_EQ(PlaceKept({100, 100, 0, 600}, screens), std::nullopt);
}

}  // namespace
}  // namespace hopvale
