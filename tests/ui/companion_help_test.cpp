// F1 in a companion window opens the user guide at that window's own section, and in the main
// window at the guide's top, whichever section was shown before.
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

#include "companion/companion_window.h"
#include "tests/ui/window_fixture.h"
#include "ui/guide_section.h"

namespace hopvale::test {
namespace {

class CompanionHelpTest : public WindowTest {
 protected:
  // The heading of the text at the top of the guide's view.
  static QString TopLine(QTextBrowser* guide) {
    return guide->cursorForPosition(QPoint(4, 4)).block().text();
  }
  QTextBrowser* HelpFrom(QWidget* window) {
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* focused = window->focusWidget();
    QTest::keyClick(focused != nullptr ? focused : window, Qt::Key_F1);
    auto* guide = form->findChild<QTextBrowser*>("UserGuide");
    EXPECT_NE(guide, nullptr);
    if (guide != nullptr) {
      EXPECT_TRUE(guide->isVisible());
    }
    return guide;
  }
};

TEST_F(CompanionHelpTest, F1OpensTheGuideAtTheWindowsOwnSection) {
  struct Case {
    std::size_t companion;
    const char* heading;
  };
  for (const Case& c : {Case{0, "The Mash Schedule window"}, Case{1, "The Water Chemistry window"},
                        Case{0, "The Mash Schedule window"}}) {
    SCOPED_TRACE(c.heading);
    CompanionWindow* window = form->CompanionWindows().Open(c.companion);
    ASSERT_NE(window, nullptr);
    QTextBrowser* guide = HelpFrom(window);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(TopLine(guide), c.heading);
    EXPECT_GT(guide->verticalScrollBar()->value(), 0);
  }
  // The main window's own help is the guide's opening, not the section shown last.
  QTextBrowser* guide = HelpFrom(form);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->verticalScrollBar()->value(), 0);
  EXPECT_EQ(TopLine(guide), "Hopvale: the window");
}

TEST(GuideSection, AnchorsAreTheHeadingsAsAWebPageNamesThem) {
  EXPECT_EQ(SectionAnchor("The Mash Schedule window"), "the-mash-schedule-window");
  EXPECT_EQ(SectionAnchor("US or metric units"), "us-or-metric-units");
  EXPECT_EQ(SectionAnchor("What you enter (white fields)"), "what-you-enter-white-fields");
  EXPECT_EQ(SectionAnchor("Hopvale: the window"), "hopvale-the-window");
}

}  // namespace
}  // namespace hopvale::test
