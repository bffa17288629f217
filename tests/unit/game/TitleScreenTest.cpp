/*
 * Drives a title screen through key presses and simulated frames, then checks what it drew, which
 * page it is on and how many chord voices sounded. A subclass records the two ways out, handing
 * over to another state and quitting, so a test can read them afterwards. Time and presses both
 * turn pages, but just a press can start the level.
 */
#include <gtest/gtest.h>

#include "game/TitleScreen.h"
#include "tests/support/RecordingDrawer.h"
#include "tests/support/StepAndDraw.h"
#include "tests/unit/game/AudioProbe.h"

namespace {
class TestTitleScreen : public TitleScreen {
  public:
    using TitleScreen::TitleScreen;
    // Stays empty until a hand-over, so comparing with "" proves that none took place.
    std::string switchedTo;
    bool quitCalled = false;

  protected:
    void handOver(const std::string& stateName) override { switchedTo = stateName; }
    void leaveGame() override { quitCalled = true; }
};

// The yellow story line drawn in this frame.
std::string storyLineOf(const RecordingDrawer& drawer)
{
    // The line is recognised by its y of 400 alone, and the first match wins.
    for (const auto& call : drawer.calls)
        if (call.op == "drawText" && call.args[1] == 400.0f) return call.text;
    return "<none>";
}
} // namespace

TEST(TitleScreen, PagesTurnByThemselves)
{
    TestTitleScreen title(nullptr);
    RecordingDrawer drawer;
    int firstLineFrame = 0;
    int lastLineFrame = 0;
    int artworkFrame = 0;
    for (int frame = 1; frame <= 800; ++frame) {
        // Without this, lines and sprites of earlier frames would still match.
        drawer.clear();
        stepAndDraw(title, drawer);
        const std::string line = storyLineOf(drawer);
        // Frames count from 1, so 0 means not seen yet and just the first sighting is kept.
        if (!firstLineFrame && line == TitleScreen::storyLines[1]) firstLineFrame = frame;
        // This line is drawn at another height, so storyLineOf would miss it.
        if (!lastLineFrame && drawer.drewText(TitleScreen::storyLines[5])) lastLineFrame = frame;
        if (!artworkFrame && !drawer.named("drawSprite").empty() &&
            drawer.named("drawSprite").size() == 2)
            artworkFrame = frame;
    }
    EXPECT_EQ(firstLineFrame, 31);
    // Page 0 lasts 30 frames and pages 1 to 3 last 120 each, so page 4 first shows on frame 391
    // and page 5 on 511.
    EXPECT_EQ(artworkFrame, 30 + 3 * 120 + 1);
    EXPECT_EQ(lastLineFrame, 511);
    EXPECT_EQ(title.page(), 6);
    EXPECT_EQ(title.switchedTo, ""); // the level never starts by itself
}

TEST(TitleScreen, DrawsTheStoryInItsColours)
{
    TestTitleScreen title(nullptr);
    RecordingDrawer drawer;
    for (int press = 0; press < 5; ++press)
        title.actionPressed("Action");
    stepAndDraw(title, drawer);
    const auto texts = drawer.named("drawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, ""); // pages 4 on show an empty line with the artwork
    // The colour starts at the fifth argument, after the position and two more values.
    EXPECT_EQ(std::vector<float>(texts[0].args.begin() + 4, texts[0].args.end()),
              (std::vector<float>{1, 1, 0, 1}));
    EXPECT_EQ(texts[1].text, "Now go! Run! Wall jump to the past!");
    EXPECT_EQ(std::vector<float>(texts[1].args.begin(), texts[1].args.begin() + 2),
              (std::vector<float>{128, 640}));
    EXPECT_EQ(std::vector<float>(texts[1].args.begin() + 4, texts[1].args.end()),
              (std::vector<float>{1, 0, 1, 1}));
    const auto fill = drawer.named("fillRect").front().args;
    EXPECT_EQ(fill, (std::vector<float>{0, 0, 1280, 480, 0, 0, 0, 255}));
}

TEST(TitleScreen, FivePressesFiveChordsAndTheSixthStartsTheLevel)
{
    AudioProbe::settleChords();
    TestTitleScreen title(nullptr);
    // Voices are counted from this baseline, so chords of earlier tests don't matter.
    const int before = AudioProbe::chordVoices();
    for (int press = 1; press <= 5; ++press) {
        title.actionPressed(press % 2 ? "Action" : ""); // unbound keys count too
        EXPECT_EQ(title.page(), press);
        EXPECT_EQ(AudioProbe::chordVoices() - before, 3 * press) << press;
    }
    EXPECT_EQ(title.switchedTo, "");
    title.actionPressed("P1Left");
    EXPECT_EQ(title.switchedTo, "GamePlay");
    // Still 5 x 3: the press that starts the level adds no chord.
    EXPECT_EQ(AudioProbe::chordVoices() - before, 15);
    EXPECT_FALSE(title.quitCalled);
}

TEST(TitleScreen, EscapeQuitsOnEveryPage)
{
    for (int page = 0; page <= 6; ++page) {
        TestTitleScreen title(nullptr);
        RecordingDrawer drawer;
        for (int press = 0; press < std::min(page, 5); ++press)
            title.actionPressed("Action");
        // A sixth press would start the level, so page 6 is reached by letting time run from page
        // 5.
        if (page == 6)
            while (title.page() < 6)
                stepAndDraw(title, drawer);
        title.actionPressed("Escape");
        EXPECT_TRUE(title.quitCalled) << page;
        EXPECT_EQ(title.switchedTo, "") << page;
        EXPECT_EQ(title.page(), page);
    }
}
