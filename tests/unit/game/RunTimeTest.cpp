/*
 * Checks how a step count becomes a time text and how the epilogue presents a run beside the best.
 * A count goes through RunRecord::keepTime, which weighs it against the best-time file, and the
 * result is handed to an Epilogue drawn into a RecordingDrawer. The tests share one private data
 * folder, whose file is both input and checked output.
 */
#include "game/RunTime.h"
#include "game/Epilogue.h"
#include "game/RunRecord.h"
#include "platform/BestTime.h"
#include "platform/Environment.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/StepAndDraw.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Every run a test of this program finishes ends up in this data folder,
// never in the user's own.
struct PrivateDataHome {
    TemporaryFolder folder;
    PrivateDataHome() { setEnvironment("XDG_DATA_HOME", folder.path()); }
};
// Built before main runs the tests, so the variable is already set when the first of them starts.
const PrivateDataHome dataHome;

std::string bestFile()
{
    return dataHome.folder.path("zarnovel/best-time");
}

std::string realScene()
{
    return std::string(TEST_SOURCE_DIR) + "/levels/episode1Epilogue.png";
}

TEST(RunTime, StepsShownAsFifteenMillisecondsEach)
{
    struct Case {
        std::int32_t frames;
        const char* text;
    };
    // At 15 ms a step, 1234 steps are 18510 ms. Minutes do not roll over into hours: 400000 steps
    // are 6000000 ms, shown as 100:00.000.
    const Case cases[] = {
        {0, "0:00.000"},    {1, "0:00.015"},    {67, "0:01.005"},     {1234, "0:18.510"},
        {3999, "0:59.985"}, {4000, "1:00.000"}, {40000, "10:00.000"}, {400000, "100:00.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunTime::text(c.frames), c.text) << c.frames;
}

// The epilogue after a run: its time and the best so far below the closing
// texts, the best kept in the data folder whenever the run beats it.
TEST(RunTime, EpilogueShowsTheRunAndKeepsTheBest)
{
    std::filesystem::remove_all(dataHome.folder.path("zarnovel"));
    struct Case {
        const char* what;
        const char* fileBefore; // nullptr: no file
        std::int32_t run;
        const char* bestLine;
        const char* fileAfter;
    };
    // From the damaged file to the too large one, the old content must count as no best: 100
    // without its line end would beat 5000 if it were accepted. CR LF is accepted, and the file
    // keeps its bytes.
    const Case cases[] = {
        {"first run", nullptr, 1234, "New best!", "1234\n"},
        {"slower run", "1234\n", 2000, "Best 0:18.510", "1234\n"},
        {"faster run", "1234\n", 1000, "New best!", "1000\n"},
        {"equal run", "1000\n", 1000, "Best 0:15.000", "1000\n"},
        {"damaged file", "12x4\n", 5000, "New best!", "5000\n"},
        {"empty file", "", 5000, "New best!", "5000\n"},
        {"no line end", "100", 5000, "New best!", "5000\n"},
        {"zero", "0\n", 5000, "New best!", "5000\n"},
        {"negative", "-40\n", 5000, "New best!", "5000\n"},
        {"too large", "99999999999\n", 5000, "New best!", "5000\n"},
        {"CR LF", "700\r\n", 5000, "Best 0:10.500", "700\r\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(dataHome.folder.path("zarnovel"));
        if (c.fileBefore) {
            std::ofstream(bestFile(), std::ios::binary) << c.fileBefore;
        } else {
            std::filesystem::remove(bestFile());
        }
        Epilogue epilogue(nullptr, realScene(), RunRecord::keepTime(c.run, std::cout));
        RecordingDrawer drawer;
        // The best line must be missing for 180 frames and present on the 181st. Clearing before
        // each frame leaves only that last one for the checks below.
        for (int frame = 1; frame <= 181; ++frame) {
            drawer.clear();
            stepAndDraw(epilogue, drawer);
            if (frame < 181) {
                EXPECT_FALSE(drawer.drewText(c.bestLine)) << c.what << frame;
            }
        }
        EXPECT_TRUE(drawer.drewText("Time " + RunTime::text(c.run))) << c.what;
        EXPECT_TRUE(drawer.drewText(c.bestLine)) << c.what;
        std::ifstream file(bestFile(), std::ios::binary);
        const std::string after{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(after, c.fileAfter) << c.what;
        // Nothing of the temporary file is left beside it.
        int entries = 0;
        // keepReplays is not called here, so best-time is the only entry expected.
        for (const auto& entry :
             std::filesystem::directory_iterator(dataHome.folder.path("zarnovel"))) {
            (void)entry;
            ++entries;
        }
        EXPECT_EQ(entries, 1) << c.what;
    }
}

TEST(RunTime, EpilogueWithoutARunShowsNoTime)
{
    Epilogue epilogue(nullptr, realScene());
    RecordingDrawer drawer;
    for (int frame = 1; frame <= 200; ++frame)
        stepAndDraw(epilogue, drawer);
    for (const auto& call : drawer.named("drawText"))
        EXPECT_EQ(call.text.find("Time"), std::string::npos) << call.text;
    EXPECT_FALSE(epilogue.run());
}

} // namespace
