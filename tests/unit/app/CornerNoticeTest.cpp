/*
 * Draws a notice frame by frame into a recording drawer, checking how long a line stays up and
 * that its font is loaded once.
 */
#include "app/CornerNotice.h"
#include "tests/support/RecordingDrawer.h"

#include <gtest/gtest.h>

namespace {

TEST(CornerNotice, ShowsItsLineForTwoSecondsOfFrames)
{
    RecordingDrawer drawer;
    CornerNotice notice;
    notice.draw(drawer);
    EXPECT_TRUE(drawer.calls.empty()); // nothing asked yet: not even the font

    notice.show("Sound off");
    int shown = 0;
    for (int frame = 0; frame < 200; ++frame) {
        drawer.clear();
        notice.draw(drawer);
        if (drawer.drewText("Sound off")) ++shown;
    }
    EXPECT_EQ(shown, CornerNotice::shownFrames);
    // At 15 ms a frame, two seconds take at least 134 frames: 134 * 15 = 2010, but 133 * 15 =
    // 1995.
    EXPECT_GE(CornerNotice::shownFrames * 15, 2000);
    EXPECT_EQ(drawer.loadedFonts.size(), 1u);

    // A new line replaces the old and starts its own two seconds.
    notice.show("Music on");
    for (int frame = 0; frame < 100; ++frame)
        notice.draw(drawer);
    // 100 frames are too few to end the old line, so this replaces one still showing.
    notice.show("Sound on");
    drawer.clear();
    notice.draw(drawer);
    EXPECT_TRUE(drawer.drewText("Sound on"));
    EXPECT_FALSE(drawer.drewText("Music on"));
    EXPECT_EQ(notice.framesLeft(), CornerNotice::shownFrames - 1);
    EXPECT_EQ(drawer.loadedFonts.size(), 1u);
}

} // namespace
