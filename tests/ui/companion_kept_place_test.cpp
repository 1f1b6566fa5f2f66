// The companion windows' place from one run to the next: each opens beside the main window,
// never past the screen's edges; where it was, and whether it was open, are stored under its
// own key and restored at the next start; a place on no screen is not used; and opening them
// at the start leaves the brewer's first keystroke to the main window.
#include <QGuiApplication>
#include <QScreen>
#include <array>

#include "companion/companion_window.h"
#include "tests/ui/window_fixture.h"
#include "ui/companion_entries.h"

namespace hopvale::test {
namespace {

constexpr std::size_t kMash = 0, kChemistry = 1;

class CompanionKeptPlaceTest : public WindowTest {
 protected:
  // A new run over the same store, as RunProgram starts one: shown, then the companions asked
  // for (or kept open), once the main window is in its place.
  void Restart(std::vector<const char*> arguments = {}) {
    DestroyMainWindow(form);
    form = CreateMainWindow();
    form->show();
    arguments.insert(arguments.begin(), "hopvale");
    OpenCompanionWindowsAsked(*form, static_cast<int>(arguments.size()),
                              const_cast<char**>(arguments.data()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }
  // The companion at, once it is shown (made at the start, when asked); null when it is not.
  QWidget* Shown(std::size_t at) {
    for (int wait = 0; wait < 300; ++wait) {
      QWidget* window = form->CompanionWindows().Opened(at);
      if (window != nullptr && window->isVisible()) return window;
      QTest::qWait(5);
    }
    return nullptr;
  }
  static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(CompanionKeptPlaceTest, EachOpensBesideTheMainWindowAndComesBackWhereItWas) {
  form->CompanionWindows().Open(kMash);
  form->CompanionWindows().Open(kChemistry);
  QWidget* mash = Shown(kMash);
  QWidget* chemistry = Shown(kChemistry);
  ASSERT_NE(mash, nullptr);
  ASSERT_NE(chemistry, nullptr);
  // (Whether they also keep clear of each other depends on the screen's room:
  // companion_place_test.cpp.)
  for (const QWidget* window : {mash, chemistry}) {
    EXPECT_TRUE(Available().contains(window->frameGeometry()))
        << window->windowTitle().toStdString();
    EXPECT_FALSE(window->frameGeometry().intersects(form->frameGeometry()))
        << window->windowTitle().toStdString();
  }

  // The brewer moves and sizes the schedule, and closes the chemistry.
  // (On any screen of at least 500x300, whatever the frame.)
  mash->setGeometry(QRect(Available().topLeft() + QPoint(40, 60), QSize(420, 150)));
  const QRect kept = mash->geometry();
  const QRect keptOuter = mash->frameGeometry();
  chemistry->close();
  Restart();
  EXPECT_EQ(Stored("Mash Schedule", "Left"), std::to_string(keptOuter.left()));
  EXPECT_EQ(Stored("Mash Schedule", "Height"), std::to_string(keptOuter.height()));
  EXPECT_EQ(Stored("Mash Schedule", "Open"), "1");
  // Closed, as it was at the open: nothing to write (nothing is "1").
  EXPECT_NE(Stored("Water Chemistry", "Open"), "1");
  // The main window's own values stay as they were: none for its place.
  EXPECT_FALSE(Stored("Mash Data", "Left").has_value());

  mash = Shown(kMash);
  ASSERT_NE(mash, nullptr) << "a companion open at the close opens at the next start";
  EXPECT_EQ(mash->geometry(), kept);
  EXPECT_EQ(form->CompanionWindows().Opened(kChemistry), nullptr);
}

TEST_F(CompanionKeptPlaceTest, APlaceOnNoScreenNowOrPastAnEdgeIsNotUsedAsItIs) {
  store.Write(
      "REGEDIT4\n\n"
      "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Schedule]\n"
      "\"Left\"=\"5000\"\n\"Top\"=\"100\"\n\"Width\"=\"400\"\n\"Height\"=\"300\"\n"
      "\"Open\"=\"1\"\n\n"
      "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Water Chemistry]\n"
      "\"Left\"=\"-200\"\n\"Top\"=\"-100\"\n\"Width\"=\"500\"\n\"Height\"=\"99999\"\n"
      "\"Open\"=\"1\"\n");
  Restart();
  QWidget* mash = Shown(kMash);
  QWidget* chemistry = Shown(kChemistry);
  ASSERT_NE(mash, nullptr);
  ASSERT_NE(chemistry, nullptr);
  // Off every screen: placed afresh, beside the main window.
  EXPECT_TRUE(Available().contains(mash->frameGeometry()));
  EXPECT_FALSE(mash->frameGeometry().intersects(form->frameGeometry()));
  // Partly past the top-left corner and taller than the screen: moved and shrunk onto it.
  EXPECT_EQ(chemistry->frameGeometry(),
            QRect(Available().topLeft(), QSize(500, Available().height())));
}

TEST_F(CompanionKeptPlaceTest, TheFirstKeystrokeReplacesTheSelectionWhateverOpensAtTheStart) {
#ifdef _WIN32
  // Under Wine the window manager gives the focus to each window Wine maps, after the program
  // gave it back to the main window: not kept from it yet.
  GTEST_SKIP() << "the focus at the start under Wine";
#endif
  Restart({"--mash-schedule", "--water-chemistry"});
  ASSERT_NE(Shown(kMash), nullptr);
  ASSERT_NE(Shown(kChemistry), nullptr);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), form);
  ASSERT_EQ(QApplication::focusWidget(), Field("EditBoilerLoss"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
  EXPECT_EQ(Field("EditBoilerLoss")->Text(), "7");
}

}  // namespace
}  // namespace hopvale::test
