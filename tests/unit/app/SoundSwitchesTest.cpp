/*
 * Checks the sound and music switches through a real corner notice and a callback that stores each
 * value it is given. The keys are stood for by direct calls to the toggles, and state carries over
 * from one call to the next.
 */
#include "app/SoundSwitches.h"

#include <gtest/gtest.h>

namespace {

// M and N alone and together: each says what it did in the corner, and the
// music switch reaches the engine each time, the start's choice included.
TEST(SoundSwitches, EachKeySwitchesItsOwnAndSaysSo)
{
    std::vector<bool> musicCalls;
    CornerNotice notice;
    SoundSwitches switches(notice, [&](bool on) { musicCalls.push_back(on); });
    // The argument says muted while the callback is told on, so true here arrives as false.
    switches.startMusic(true);
    EXPECT_TRUE(switches.musicMuted());
    EXPECT_EQ(musicCalls, std::vector<bool>{false});
    EXPECT_EQ(notice.text(), ""); // the start tells nothing

    struct Step {
        char key;
        bool muted, musicMuted;
        const char* line;
    };
    // Each row builds on the one before, so their order matters: the first N unmutes the music
    // muted at the start.
    const Step steps[] = {
        {'N', false, false, "Music on"}, {'M', true, false, "Sound off"},
        {'N', true, true, "Music off"},  {'M', false, true, "Sound on"},
        {'M', true, true, "Sound off"},
    };
    for (const Step& step : steps) {
        if (step.key == 'M')
            switches.toggleSound();
        else
            switches.toggleMusic();
        EXPECT_EQ(switches.muted(), step.muted) << step.line;
        EXPECT_EQ(switches.musicMuted(), step.musicMuted) << step.line;
        EXPECT_EQ(notice.text(), step.line);
        EXPECT_EQ(notice.stepsLeft(), CornerNotice::shownSteps) << step.line;
        EXPECT_EQ(&switches.notice(), &notice);
    }
    // One call from the start and one for each N; the three M steps add none.
    EXPECT_EQ(musicCalls, (std::vector<bool>{false, true, false}));
}

TEST(SoundSwitches, MusicOnAtTheStart)
{
    std::vector<bool> musicCalls;
    CornerNotice notice;
    SoundSwitches switches(notice, [&](bool on) { musicCalls.push_back(on); });
    switches.startMusic(false);
    switches.toggleMusic();
    EXPECT_EQ(musicCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(notice.text(), "Music off");
    EXPECT_FALSE(switches.muted());
}

} // namespace
