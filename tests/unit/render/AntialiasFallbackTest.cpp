/*
 * Checks which antialiasing level follows one that failed, and the message announcing it.
 */
#include "render/AntialiasFallback.h"

#include <gtest/gtest.h>

namespace {
TEST(AntialiasFallback, StepsDownThroughTheKnownLevelsToNone)
{
    struct Step {
        std::int32_t failed, next;
    };
    // A level between the known ones drops to the next lower: 5 gives 4. From 0 or below, -1 says
    // nothing is left.
    for (const Step s : {Step{8, 6}, Step{6, 4}, Step{5, 4}, Step{4, 2}, Step{3, 2}, Step{2, 0},
                         Step{1, 0}, Step{0, -1}, Step{-3, -1}})
        EXPECT_EQ(AntialiasFallback::next(s.failed), s.next) << s.failed;
}

TEST(AntialiasFallback, SaysWhatItTriesNext)
{
    EXPECT_EQ(AntialiasFallback::message(4), "OpenGLDrawer: Using 4x antialiasing instead.");
    EXPECT_EQ(AntialiasFallback::message(0), "OpenGLDrawer: Using no antialiasing instead.");
}
} // namespace
