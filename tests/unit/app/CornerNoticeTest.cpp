#include "app/CornerNotice.h"
#include "tests/support/RecordingDrawer.h"

#include <gtest/gtest.h>

namespace {

TEST(CornerNotice, ShowsItsLineForTwoSecondsOfSteps)
{
    RecordingDrawer drawer;
    CornerNotice notice;
    notice.draw(drawer);
    EXPECT_TRUE(drawer.calls.empty()); // nothing asked yet: not even the font

    // The key comes between two steps; each step is then drawn once, and
    // a few twice, as a slow display draws them.
    notice.show("Sound off");
    int shown = 0;
    for (int step = 1; step <= 200; ++step) {
        notice.step();
        for (int draw = 0; draw < (step % 7 == 0 ? 2 : 1); ++draw) {
            drawer.clear();
            notice.draw(drawer);
        }
        if (drawer.drewText("Sound off")) shown = step;
    }
    EXPECT_EQ(shown, CornerNotice::shownSteps - 1);
    EXPECT_GT(shown * 15, 2000);
    EXPECT_EQ(drawer.loadedFonts.size(), 1u);

    // A new line replaces the old and starts its own two seconds.
    notice.show("Music on");
    for (int step = 0; step < 100; ++step)
        notice.step();
    notice.show("Sound on");
    notice.step();
    drawer.clear();
    notice.draw(drawer);
    EXPECT_TRUE(drawer.drewText("Sound on"));
    EXPECT_FALSE(drawer.drewText("Music on"));
    EXPECT_EQ(notice.stepsLeft(), CornerNotice::shownSteps - 1);
    EXPECT_EQ(drawer.loadedFonts.size(), 1u);
}

} // namespace
