/*
 * Steps an Epilogue built on the real level image and checks what its frames draw, when its chord
 * sounds, how it takes input and pauses, and what it says about a time that could not be kept. The
 * tests run stepAndDraw into a RecordingDrawer and read the recorded calls back. Recorded calls
 * pile up until clear(), so a test that asks about one frame clears before each step. Chords are
 * noticed only as a rise in the voice count between frames, which is why the tests timing them
 * settle the audio first.
 */
#include <gtest/gtest.h>

#include "game/Epilogue.h"
#include "game/RunRecord.h"
#include "game/RunTime.h"
#include "platform/Environment.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/StepAndDraw.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/unit/game/AudioProbe.h"

#include <filesystem>
#include <fstream>

namespace {
// Turns quitting into a flag, so a test can see that Escape asked to leave without running the
// base class's leaveGame().
class TestEpilogue : public Epilogue {
  public:
    using Epilogue::Epilogue;
    bool quitCalled = false;

  protected:
    void leaveGame() override { quitCalled = true; }
};

std::string realScene()
{
    return std::string(TEST_SOURCE_DIR) + "/levels/episode1Epilogue.png";
}
} // namespace

TEST(Epilogue, TextsFromThe181stAnd301stStepsAndTheChordOnceInThe300th)
{
    AudioProbe::settleChords();
    TestEpilogue epilogue(nullptr, realScene());
    RecordingDrawer drawer;
    // Frames count from 1, so 0 can stand for "not seen yet".
    int laterFrom = 0, endFrom = 0, chordFrame = 0, chords = 0;
    int voices = AudioProbe::chordVoices();
    for (int frame = 1; frame <= 400; ++frame) {
        drawer.clear();
        stepAndDraw(epilogue, drawer);
        const bool later = drawer.drewText(Epilogue::laterText);
        const bool end = drawer.drewText(Epilogue::endText);
        if (later && !laterFrom) laterFrom = frame;
        if (end && !endFrom) endFrom = frame;
        // Once shown, the text must be in every later frame; the first frame number alone would
        // not notice it vanishing again.
        if (laterFrom) {
            EXPECT_TRUE(later) << frame;
        }
        if (endFrom) {
            EXPECT_TRUE(end) << frame;
        }
        const int now = AudioProbe::chordVoices();
        if (now > voices) {
            ++chords;
            chordFrame = frame;
        }
        // Updated on falls as well as rises: voices dying away lower the mark, so a second chord
        // would still show as a rise and be counted.
        voices = now;
    }
    EXPECT_EQ(laterFrom, 181);
    EXPECT_EQ(endFrom, 301);
    EXPECT_EQ(chords, 1);
    EXPECT_EQ(chordFrame, 300);
}

TEST(Epilogue, TextsInTheirPlacesAndColours)
{
    TestEpilogue epilogue(nullptr, realScene());
    RecordingDrawer drawer;
    // Frames 0 to 300 make 301 steps, so the last is the first to show the end text. Clearing each
    // time leaves that frame's two texts alone.
    for (int frame = 0; frame < 301; ++frame) {
        drawer.clear();
        stepAndDraw(epilogue, drawer);
    }
    const auto texts = drawer.named("drawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "No! it's not far enough back...");
    EXPECT_EQ(texts[0].args, (std::vector<float>{24, 400, 1280, 1, 0, 0, 0, 1}));
    EXPECT_EQ(texts[1].text, "TO BE CONTINUED");
    EXPECT_EQ(texts[1].args, (std::vector<float>{360, 200, 1024, 1, 1, 0, 0, 1}));
    const auto sky = drawer.named("fillGradientRect").front().args;
    // Skips the rectangle's first four values and compares the eight colour values.
    EXPECT_EQ(std::vector<float>(sky.begin() + 4, sky.end()),
              (std::vector<float>{96, 96, 255, 255, 255, 255, 255, 255}));
}

TEST(Epilogue, RingsCollapseInFortyOneSteps)
{
    TestEpilogue epilogue(nullptr, realScene());
    RecordingDrawer drawer;
    for (int frame = 1; frame <= 45; ++frame) {
        stepAndDraw(epilogue, drawer);
        // What the frame after this one shows.
        if (frame < 40) {
            EXPECT_GT(epilogue.timeWarp().nextProgress(), 0.0f) << frame;
        }
        // Step 40 falls under neither check: progress must be above zero through step 39 and
        // exactly zero from step 41.
        if (frame >= 41) {
            EXPECT_EQ(epilogue.timeWarp().nextProgress(), 0.0f) << frame;
        }
    }
}

TEST(Epilogue, OnlyEscapeDoesAnything)
{
    TestEpilogue epilogue(nullptr, realScene());
    RecordingDrawer drawer;
    for (const char* action : {"Action", "P1Left", "P1Right", "P1Up", ""}) {
        epilogue.actionPressed(action);
        epilogue.actionReleased(action);
    }
    for (int frame = 0; frame < 100; ++frame)
        stepAndDraw(epilogue, drawer);
    EXPECT_FALSE(epilogue.quitCalled);
    EXPECT_FLOAT_EQ(epilogue.body().x, 60.0f);
    EXPECT_EQ(epilogue.body().vx, 0.0f);
    // Shows that the flag does get set, so the EXPECT_FALSE above means something.
    epilogue.actionPressed("Escape");
    EXPECT_TRUE(epilogue.quitCalled);
}

// The epilogue pauses as play does: its texts and the chord wait.
TEST(Epilogue, PausedStepsDoNotCount)
{
    AudioProbe::settleChords();
    TestEpilogue epilogue(nullptr, realScene());
    RecordingDrawer drawer;
    int laterFrom = 0, chordFrame = 0;
    int voices = AudioProbe::chordVoices();
    // Counts unpaused steps only. Frames 100 to 399 are paused, so frame 400 is counted step 100;
    // step 181 falls in frame 481 and step 300 in frame 600, well inside the 700.
    int counted = 0;
    for (int frame = 1; frame <= 700; ++frame) {
        if (frame == 100 || frame == 400) epilogue.actionPressed("Pause");
        drawer.clear();
        stepAndDraw(epilogue, drawer);
        if (!epilogue.isPaused()) ++counted;
        if (drawer.drewText(Epilogue::laterText) && !laterFrom) laterFrom = counted;
        const int now = AudioProbe::chordVoices();
        // Overwritten at each rise, so a second, later chord would fail the check for 300 too.
        if (now > voices) chordFrame = counted;
        voices = now;
        if (epilogue.isPaused()) {
            EXPECT_TRUE(drawer.drewText(Pause::pausedText));
        }
    }
    EXPECT_EQ(laterFrom, 181);
    EXPECT_EQ(chordFrame, 300);
    EXPECT_FALSE(epilogue.quitCalled);
    // Play was resumed at frame 400, so this pauses again and Escape is tried while paused.
    epilogue.actionPressed("Pause");
    epilogue.actionPressed("Escape");
    EXPECT_TRUE(epilogue.quitCalled);
}

// A run that beats the best is called a new best only once it is kept: where
// the data folder cannot take it, the line under the time says so, and the
// best kept before stays.
TEST(Epilogue, ABestTimeThatCannotBeKeptIsNotCalledNew)
{
    const std::string dataHome = environmentValue("XDG_DATA_HOME");
    struct Case {
        const char* what;
        void (*prepare)(const TemporaryFolder& data);
        const char* fileBefore; // in zarnovel/best-time, checked after; nullptr: none
    };
    const Case cases[] = {
        {"a file where the folder should be",
         [](const TemporaryFolder& data) { data.write("zarnovel", "not a folder"); }, nullptr},
        {"a folder where the file should be",
         [](const TemporaryFolder& data) { data.makeFolder("zarnovel/best-time"); }, nullptr},
        {"a read-only folder with an older best",
         [](const TemporaryFolder& data) {
             // The file has to be written before the folder loses its write permission. Read and
             // execute stay, so the old best can still be opened.
             data.write("zarnovel/best-time", "9000\n");
             std::filesystem::permissions(data.path("zarnovel"),
                                          std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
         },
         "9000\n"},
    };
    for (const Case& c : cases) {
        TemporaryFolder data;
        c.prepare(data);
        // If the probe file opens, the permissions do not bind this process and the case would
        // prove nothing.
        if (c.fileBefore && std::ofstream(data.path("zarnovel/probe"))) {
            // The superuser writes there all the same.
            std::filesystem::remove(data.path("zarnovel/probe"));
            continue;
        }
        setEnvironment("XDG_DATA_HOME", data.path());
        testing::internal::CaptureStdout();
        // 1000 beats the 9000 on file, so only the failed write can keep it from being a new best.
        const RunResult kept = RunRecord::keepTime(1000, std::cout);
        // Also ends the capture, which must happen before the next case starts another.
        const std::string told = testing::internal::GetCapturedStdout();
        TestEpilogue epilogue(nullptr, realScene(), kept);
        RecordingDrawer drawer;
        bool calledNew = false;
        for (int step = 1; step <= 200; ++step) {
            drawer.clear();
            stepAndDraw(epilogue, drawer);
            // Gathered over all 200 steps because the drawer is cleared each time; the checks for
            // the time and the not-saved line read the last frame only.
            calledNew = calledNew || drawer.drewText(Epilogue::newBestText);
        }
        EXPECT_FALSE(calledNew) << c.what;
        EXPECT_TRUE(drawer.drewText("Time " + RunTime::text(1000))) << c.what;
        EXPECT_TRUE(drawer.drewText(Epilogue::notSavedText)) << c.what;
        EXPECT_NE(told.find("Could not"), std::string::npos) << c.what << ": " << told;
        if (c.fileBefore) {
            EXPECT_EQ(readBytes(data.path("zarnovel/best-time")), c.fileBefore) << c.what;
        }
        // Gives write permission back, without which the entries inside the folder could not be
        // deleted.
        std::filesystem::permissions(data.path("zarnovel"), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
    // The environment belongs to the whole process, so later tests would otherwise look in the
    // last case's folder.
    setEnvironment("XDG_DATA_HOME", dataHome);
}
