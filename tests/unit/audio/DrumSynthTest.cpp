/*
 * Triggers the kick, hat, crash and clap and checks the stereo samples they render: length, start
 * frame, level and what a new trigger resets. The tests that hold for all four go through the
 * Synthesizer interface and a shared table of cases, while the kick and clap tests also read the
 * synth's inner state. A trigger sets the start frame within the next buffer, and render then
 * carries the sound on from call to call until the drum turns inactive by itself or is triggered
 * off.
 */
#include "audio/ClapSynth.h"
#include "audio/CrashSynth.h"
#include "audio/HatSynth.h"
#include "audio/KickSynth.h"
#include "tests/support/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using audio_test::firstSoundingFrame;
using audio_test::lastSoundingFrame;
using audio_test::stereo;

namespace {

struct DrumCase {
    const char* name;
    // A factory rather than an object, so that each test starts from a drum nothing has played on.
    std::function<std::unique_ptr<Synthesizer>()> make;
    bool accent;
    int soundingFrames;
};

// Lengths are in frames at 44100 Hz: 5512 is about an eighth of a second, 22047 about half a
// second. The accent shortens the crash and the clap but leaves the kick and hat as long as
// before.
const DrumCase drumCases[] = {
    {"kick", [] { return std::make_unique<KickSynth>(); }, false, 5512},
    {"kick accent", [] { return std::make_unique<KickSynth>(); }, true, 5512},
    {"hat", [] { return std::make_unique<HatSynth>(); }, false, 5512},
    {"hat accent", [] { return std::make_unique<HatSynth>(); }, true, 5512},
    {"crash", [] { return std::make_unique<CrashSynth>(); }, false, 22047},
    {"crash accent", [] { return std::make_unique<CrashSynth>(); }, true, 14701},
    {"clap", [] { return std::make_unique<ClapSynth>(); }, false, 6478},
    {"clap accent", [] { return std::make_unique<ClapSynth>(); }, true, 6133},
};

} // namespace

TEST(DrumSynth, EachSoundsForItsExactLength)
{
    for (const DrumCase& c : drumCases) {
        std::unique_ptr<Synthesizer> drum = c.make();
        EXPECT_FALSE(drum->isActive());
        drum->trigger(true, 0, c.accent);
        EXPECT_TRUE(drum->isActive());

        std::vector<float> sounding = stereo(c.soundingFrames);
        drum->render(sounding.data(), c.soundingFrames);
        // The buffer holds exactly the sounding frames, and the drum still counts as active after
        // the last of them. It notices its end in the next render, which must add nothing.
        EXPECT_TRUE(drum->isActive()) << c.name;
        EXPECT_EQ(firstSoundingFrame(sounding), 0) << c.name;
        EXPECT_EQ(lastSoundingFrame(sounding), c.soundingFrames - 1) << c.name;
        // Samples are interleaved left and right, so a step of two visits one frame at a time;
        // both sides must be equal to the bit.
        for (std::size_t i = 0; i < sounding.size(); i += 2) {
            ASSERT_EQ(sounding[i], sounding[i + 1]) << c.name;
            ASSERT_LE(std::fabs(sounding[i]), 1.0f) << c.name;
        }

        std::vector<float> after = stereo(64);
        drum->render(after.data(), 64);
        EXPECT_FALSE(drum->isActive()) << c.name;
        EXPECT_EQ(firstSoundingFrame(after), -1) << c.name;
    }
}

TEST(DrumSynth, TriggerAtFrameHundredIsSilentBeforeIt)
{
    for (const DrumCase& c : drumCases) {
        std::unique_ptr<Synthesizer> drum = c.make();
        drum->trigger(true, 100, c.accent);
        std::vector<float> buffer = stereo(256);
        drum->render(buffer.data(), 256);
        EXPECT_EQ(firstSoundingFrame(buffer), 100) << c.name;

        // Later buffers go on from their frame 0.
        std::vector<float> next = stereo(256);
        drum->render(next.data(), 256);
        EXPECT_EQ(firstSoundingFrame(next), 0) << c.name;
    }
}

TEST(DrumSynth, StartBeyondTheBufferStartsAtTheNextOne)
{
    KickSynth kick;
    // The start is not carried over as 300 - 256 = 44: a start past the end of the buffer becomes
    // frame 0 of the next one.
    kick.trigger(true, 300, false);
    std::vector<float> buffer = stereo(256);
    kick.render(buffer.data(), 256);
    EXPECT_EQ(firstSoundingFrame(buffer), -1);
    kick.render(buffer.data(), 256);
    EXPECT_EQ(firstSoundingFrame(buffer), 0);
}

TEST(DrumSynth, TriggerOffSilencesAtOnce)
{
    for (const DrumCase& c : drumCases) {
        std::unique_ptr<Synthesizer> drum = c.make();
        drum->trigger(true, 0, c.accent);
        std::vector<float> buffer = stereo(100);
        drum->render(buffer.data(), 100);
        // Switching off takes effect in the call itself, with no render needed in between.
        drum->trigger(false, 0, false);
        EXPECT_FALSE(drum->isActive()) << c.name;
    }
}

TEST(DrumSynth, ClapRestartsItsEnvelopeForEachBurst)
{
    struct Case {
        bool accent;
        std::vector<int> restarts;
        int sounding;
    };
    // In both cases 5513 frames follow the last restart (6478 - 965 and 6133 - 620), so the
    // accented clap is shorter because its last burst comes earlier.
    for (const Case& c : {Case{false, {137, 344, 620, 965}, 6478}, Case{true, {275, 620}, 6133}}) {
        ClapSynth clap;
        clap.trigger(true, 0, c.accent);
        std::vector<int> restarts;
        int sounded = 0;
        float frame[2];
        while (clap.isActive()) {
            frame[0] = frame[1] = 0.0f;
            // One frame per call makes the envelope visible after each frame; a longer buffer
            // would hide the restarts inside it.
            clap.render(frame, 1);
            // The call that ends the clap is left out of the count, which therefore holds sounding
            // frames alone.
            if (!clap.isActive()) break;
            // The count is raised after this check, so a restart is recorded under its frame
            // number counted from 0.
            if (clap.envelope() == 1.0f) restarts.push_back(sounded);
            ++sounded;
        }
        EXPECT_EQ(restarts, c.restarts) << (c.accent ? "accent" : "plain");
        EXPECT_EQ(sounded, c.sounding);
    }
}

TEST(DrumSynth, KickFallsFromItsStartPitchAndRestartsOnRetrigger)
{
    struct Case {
        bool accent;
        double startHz;
    };
    for (const Case c : {Case{false, 146.83}, Case{true, 110.0}}) {
        KickSynth kick;
        kick.trigger(true, 0, c.accent);
        // The oscillator's step for a pitch f is 2 sin(pi f / 44100): 146.83 Hz gives about 0.0209
        // and 110 Hz about 0.0157, so a falling coefficient means a falling pitch.
        const float startCoef = 2.0f * static_cast<float>(std::sin(M_PI * c.startHz / 44100.0));
        EXPECT_NEAR(kick.coefficient(), startCoef, 1e-6);
        std::vector<float> buffer = stereo(1000);
        kick.render(buffer.data(), 1000);
        EXPECT_LT(kick.coefficient(), startCoef);

        // Triggered while still sounding, the kick must start over completely: pitch, oscillator
        // position and envelope.
        kick.trigger(true, 0, c.accent);
        EXPECT_NEAR(kick.coefficient(), startCoef, 1e-6);
        EXPECT_EQ(kick.oscillatorX(), 1.0f);
        EXPECT_EQ(kick.oscillatorY(), 0.0f);
        EXPECT_EQ(kick.envelope(), 1.0f);
    }
    // Near its end the pitch has come down close to 50 Hz.
    KickSynth kick;
    kick.trigger(true, 0, false);
    // This stops 112 frames short of the kick's 5512, while it is still sounding.
    std::vector<float> buffer = stereo(5400);
    kick.render(buffer.data(), 5400);
    const float endCoef = 2.0f * static_cast<float>(std::sin(M_PI * 50.0 / 44100.0));
    EXPECT_NEAR(kick.coefficient(), endCoef, 0.05 * endCoef);
}

TEST(DrumSynth, NoiseDrumsStayWithinTheirHeadroom)
{
    struct Case {
        std::function<std::unique_ptr<Synthesizer>()> make;
        float limit;
    };
    // The hat adds 0.33 x (noise - prev), the clap 0.15 x its filtered noise.
    const Case cases[] = {
        {[] { return std::make_unique<HatSynth>(); }, 0.33f},
        {[] { return std::make_unique<ClapSynth>(); }, 0.15f * 4.0f},
        {[] { return std::make_unique<CrashSynth>(); }, 1.0f},
    };
    for (const Case& c : cases) {
        for (bool accent : {false, true}) {
            std::unique_ptr<Synthesizer> drum = c.make();
            drum->trigger(true, 0, accent);
            // Longer than the longest drum (22047 frames), so the peak covers the whole sound.
            std::vector<float> buffer = stereo(30000);
            drum->render(buffer.data(), 30000);
            EXPECT_LE(audio_test::peak(buffer), c.limit);
            // A silent drum would pass the peak limit; this floor rules it out.
            EXPECT_GT(audio_test::rms(buffer), 0.001);
        }
    }
}
