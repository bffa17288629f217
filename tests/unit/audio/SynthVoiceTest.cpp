/*
 * Renders short stretches of synthesizer voices and checks the samples and the voice's state, then
 * tests the envelope curve, the wave tables and the ladder filter on their own. A typical voice
 * test sets parameters, starts a note with noteOn, renders, and looks at the buffer. Buffers are
 * interleaved stereo, so frame n sits at samples 2n and 2n + 1, and times convert to frames at
 * 44100 Hz. The octave takes effect at noteOn, so it has to be set before the note that should use
 * it.
 */
#include "audio/EnvelopeCurve.h"
#include "audio/LadderFilter.h"
#include "audio/SimpleSynth.h"
#include "audio/WaveTables.h"
#include "tests/support/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using audio_test::firstSoundingFrame;
using audio_test::stereo;

namespace {

// A voice whose oscillator does not start on a zero crossing, so its very
// first sounding frame is audible.
SimpleSynth voiceOffZero()
{
    // Phase 256 is a quarter of the 1024-entry table. The first saw table begins at exactly 0, so
    // a note from phase 0 could open with a silent frame and shift the frame numbers the tests
    // look for.
    SimpleSynth voice;
    voice.setMainPhase(256.0f);
    return voice;
}

// Seconds after n frames, summed the way the voice sums them.
float noteTimeAfter(int frames)
{
    // The step is one frame, 1/44100 s. Adding it up in single precision gathers rounding error
    // that frames / 44100 would not have.
    float t = 0.0f;
    for (int i = 0; i < frames; ++i)
        t += 2.2675737e-05f;
    return t;
}

} // namespace

TEST(SynthVoice, StartDelayCountsDownBeforeTheFirstSoundingFrame)
{
    struct Case {
        int delay;
        int firstFrame;
    };
    // From 1 upwards, a delay of n starts the note at frame n - 1; a delay of 0 starts it at frame
    // 0 as well.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 4}, Case{100, 99}}) {
        SimpleSynth voice = voiceOffZero();
        voice.noteOn(440.0f, c.delay);
        std::vector<float> buffer = stereo(256);
        voice.render(buffer.data(), 256);
        EXPECT_EQ(firstSoundingFrame(buffer), c.firstFrame) << "delay " << c.delay;
        EXPECT_EQ(buffer[2 * c.firstFrame], buffer[2 * c.firstFrame + 1]);
    }
}

TEST(SynthVoice, DelayCarriesOverIntoTheNextBuffer)
{
    SimpleSynth voice = voiceOffZero();
    voice.noteOn(440.0f, 300);
    std::vector<float> first = stereo(256);
    voice.render(first.data(), 256);
    // 256 of the 300 delay frames pass in this buffer; -1 is the result for a buffer with no
    // sounding frame.
    EXPECT_EQ(firstSoundingFrame(first), -1);
    std::vector<float> second = stereo(256);
    voice.render(second.data(), 256);
    // Counted from noteOn the note begins at frame 299, which is frame 43 of the second buffer.
    EXPECT_EQ(firstSoundingFrame(second), 299 - 256);
}

TEST(SynthVoice, ZeroNoteLengthAddsNothingAndEndsTheNote)
{
    SimpleSynth voice = voiceOffZero();
    // True stores the value unmapped. With false, 0 would become a length of 0.05 and the note
    // would sound.
    voice.setParameter("noteLength", 0.0f, true);
    voice.noteOn(440.0f, 0);
    std::vector<float> buffer = stereo(64);
    voice.render(buffer.data(), 64);
    EXPECT_EQ(firstSoundingFrame(buffer), -1);
    EXPECT_FALSE(voice.isActive());
}

TEST(SynthVoice, NoteEndsAfterTwiceItsNoteLength)
{
    SimpleSynth voice = voiceOffZero();
    voice.setParameter("noteLength", 0.01f, true); // 0.02 s: 882 frames
    voice.noteOn(440.0f, 0);
    std::vector<float> buffer = stereo(2000);
    voice.render(buffer.data(), 2000);
    EXPECT_FALSE(voice.isActive());
    const int last = audio_test::lastSoundingFrame(buffer);
    // The lower bound leaves room for the last few frames of the fade to be silent.
    EXPECT_GE(last, 870);
    EXPECT_LE(last, 882);
}

TEST(SynthVoice, IdleVoiceOrEmptyBufferAddsNothing)
{
    SimpleSynth idle = voiceOffZero();
    std::vector<float> buffer = stereo(32);
    idle.render(buffer.data(), 32);
    EXPECT_EQ(firstSoundingFrame(buffer), -1);

    SimpleSynth playing = voiceOffZero();
    playing.noteOn(440.0f, 0);
    // A count of zero or less must write nothing and also leave the note running. The buffer is
    // still silent from the idle voice, so it can be used again.
    playing.render(buffer.data(), 0);
    playing.render(buffer.data(), -5);
    EXPECT_EQ(firstSoundingFrame(buffer), -1);
    EXPECT_TRUE(playing.isActive());
}

// The amplitude envelope halfway through the attack, seen as the ratio to a
// voice that has no attack at all (same oscillator, filter and drive).
TEST(SynthVoice, AttackCurvesReachTheirLevelsHalfwayThrough)
{
    struct Case {
        float curve;
        float level;
    };
    // L is twice the note length of 0.5, so 1.0. With t about 0.00227 s the attack lasts 2t, about
    // 0.00454 s, and t is its middle.
    const int frames = 100;
    const float t = noteTimeAfter(frames);
    for (const Case c : {Case{0.0f, 0.75f}, Case{1.0f, 0.1f}}) {
        SimpleSynth shaped = voiceOffZero();
        SimpleSynth flat = voiceOffZero();
        for (SimpleSynth* v : {&shaped, &flat}) {
            v->setParameter("noteLength", 0.5f, true);
            v->setParameter("releaseTime", 0.0f, true);
            v->setParameter("attackCurve", c.curve, true);
        }
        // A = attackTime x 0.999 x L puts frame 100 at the middle of the attack.
        shaped.setParameter("attackTime", 2.0f * t / (0.999f * 1.0f), true);
        flat.setParameter("attackTime", 0.0f, true);
        std::vector<float> a = stereo(frames), b = stereo(frames);
        shaped.noteOn(440.0f, 0);
        flat.noteOn(440.0f, 0);
        shaped.render(a.data(), frames);
        flat.render(b.data(), frames);
        // The last frame, index 99, is the 100th and so lies at time t. The flat voice's sample is
        // the divisor and must not be zero.
        ASSERT_NE(b[2 * (frames - 1)], 0.0f);
        EXPECT_NEAR(a[2 * (frames - 1)] / b[2 * (frames - 1)], c.level, 2e-3)
            << "curve " << c.curve;
    }
}

TEST(EnvelopeCurve, EndsAndMiddles)
{
    using envelope_curve::fastStart;
    using envelope_curve::shape;
    using envelope_curve::slowStart;
    // The ends must be exact, while the middles have a tolerance. Those middles are the levels the
    // attack test expects: 0.75 for curve 0, 0.1 for curve 1.
    for (float m : {slowStart, fastStart}) {
        EXPECT_EQ(shape(0.0f, m), 0.0f);
        EXPECT_EQ(shape(1.0f, m), 1.0f);
    }
    EXPECT_NEAR(shape(0.5f, fastStart), 0.75f, 1e-6);
    EXPECT_NEAR(shape(0.5f, slowStart), 0.1f, 1e-6);
}

TEST(SynthVoice, ParameterMappings)
{
    struct Case {
        const char* name;
        float value;
        bool raw;
        float stored;
    };
    // Unmapped values are stored as given, except that the curve parameters are switches: 0.6
    // gives 1 and 0.5 still gives 0. Mapped, the octave becomes a frequency factor that falls in
    // steps from 4 to 0.25, so 0.89 still gives 4 and 3.9 already gives 0.25.
    const Case cases[] = {
        {"octave", 2.0f, false, 1.0f},           {"octave", 2.0f, true, 2.0f},
        {"octave", 0.0f, false, 4.0f},           {"octave", 0.89f, false, 4.0f},
        {"octave", 1.0f, false, 2.0f},           {"octave", 3.0f, false, 0.5f},
        {"octave", 3.9f, false, 0.25f},          {"octave", 4.0f, false, 0.25f},
        {"filterCutoff", 1.0f, false, 1.0f},     {"filterCutoff", 0.0f, false, 0.0f},
        {"filterCutoff", 0.5f, false, 0.3f},     {"filterCutoff", 0.5f, true, 0.5f},
        {"noteLength", 0.0f, false, 0.05f},      {"noteLength", 1.0f, false, 1.0f},
        {"noteLength", 0.3f, true, 0.3f},        {"distGain", 0.0f, false, 1.0f},
        {"distGain", 1.0f, false, 4.0f},         {"distGain", 0.5f, true, 0.5f},
        {"filterAttackCurve", 0.6f, true, 1.0f}, {"filterAttackCurve", 0.5f, true, 0.0f},
        {"releaseCurve", 0.6f, false, 1.0f},     {"releaseCurve", 0.5f, false, 0.0f},
        {"waveAmount", 0.25f, false, 0.25f},     {"filterEnvAmount", -0.5f, false, -0.5f},
    };
    for (const Case& c : cases) {
        SimpleSynth voice;
        voice.setParameter(c.name, c.value, c.raw);
        int index = -1;
        for (int i = 0; i < voice.parameterCount(); ++i) {
            if (voice.parameterName(i) == c.name) index = i;
        }
        // Index -1 reads back as 0.0 and would pass the cases that expect 0, so an unknown name
        // has to stop the test here.
        ASSERT_GE(index, 0) << c.name;
        EXPECT_NEAR(voice.getParameter(index), c.stored, 1e-6)
            << c.name << " " << c.value << (c.raw ? " raw" : "");
    }
}

TEST(SynthVoice, ParameterNamesAndOutOfRangeIndexes)
{
    SimpleSynth voice;
    // This is the index order of the parameters. The initial values below follow it too, so both
    // lists must change together.
    const char* names[] = {"waveAmount",        "filterCutoff",       "filterRes",
                           "filterAttackCurve", "filterReleaseCurve", "filterAttackTime",
                           "filterReleaseTime", "filterEnvAmount",    "attackCurve",
                           "releaseCurve",      "attackTime",         "releaseTime",
                           "noteLength",        "distGain",           "octave",
                           "detunedSawAmount"};
    ASSERT_EQ(voice.parameterCount(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(voice.parameterName(i), names[i]);
    EXPECT_EQ(voice.getParameter(16), 0.0f);
    EXPECT_EQ(voice.getParameter(-1), 0.0f);
    EXPECT_EQ(voice.parameterName(-1), "");
    EXPECT_EQ(voice.parameterName(16), "");

    // Initial sound, and names are case-sensitive.
    voice.setParameter("Octave", 3.0f, true);
    // The trailing space makes this another name. Neither call may have an effect, so the octave
    // at index 14 keeps its initial 1.0.
    voice.setParameter("octave ", 3.0f, true);
    const float initial[] = {0.0f, 0.5f, 0.0f,  0.0f, 0.0f, 0.25f, 0.5f, 0.01f,
                             0.0f, 0.0f, 0.25f, 0.5f, 0.5f, 1.0f,  1.0f, 0.0f};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(voice.getParameter(i), initial[i]) << names[i];
}

TEST(SynthVoice, OctaveAppliesAtTheNextNote)
{
    SimpleSynth voice;
    voice.setParameter("octave", 2.0f, true);
    voice.noteOn(220.0f, 0);
    EXPECT_EQ(voice.frequency(), 440.0f);
    // Mapped, 2 means a factor of 1. The sounding note keeps its 440 Hz until the next noteOn
    // computes 220 x 1.
    voice.setParameter("octave", 2.0f, false);
    EXPECT_EQ(voice.frequency(), 440.0f);
    voice.noteOn(220.0f, 0);
    EXPECT_EQ(voice.frequency(), 220.0f);
}

TEST(SynthVoice, BandFollowsTheNoteFrequencyAfterTheOctave)
{
    struct Case {
        float hz;
        int band;
    };
    // A band includes its upper limit: band 0 ends at 440 Hz, bands 1 to 5 end 220 Hz apart up to
    // 1540 Hz, and band 6 takes what lies above.
    const Case cases[] = {{0.0f, 0},    {440.0f, 0},   {440.01f, 1}, {660.0f, 1},
                          {660.01f, 2}, {880.0f, 2},   {1100.0f, 3}, {1320.0f, 4},
                          {1540.0f, 5}, {1540.01f, 6}, {9000.0f, 6}};
    const WaveTables& tables = WaveTables::instance();
    for (const Case c : cases) {
        SimpleSynth voice;
        voice.noteOn(c.hz, 0);
        // The tables are compared by address, so the voice must play the shared ones and not a
        // copy.
        EXPECT_EQ(voice.currentSawTable(), tables.saw(c.band)) << c.hz;
        EXPECT_EQ(voice.currentSquareTable(), tables.square(c.band)) << c.hz;
    }
    SimpleSynth doubled;
    doubled.setParameter("octave", 2.0f, true);
    // 220.01 Hz alone would be in band 0; doubled to 440.02 Hz it falls in band 1.
    doubled.noteOn(220.01f, 0);
    EXPECT_EQ(doubled.currentSawTable(), tables.saw(1));
}

TEST(SynthVoice, PhaseLandingOnTheTableLengthWrapsToZero)
{
    // 11025 Hz is exactly a quarter of the table per frame.
    SimpleSynth voice;
    voice.setMainPhase(0.0f);
    voice.noteOn(11025.0f, 0);
    std::vector<float> buffer = stereo(4);
    voice.render(buffer.data(), 3);
    // Three steps of 256 give 768. The fourth reaches 1024, one past the last entry, and must
    // become 0.
    EXPECT_EQ(voice.mainPhase(), 768.0f);
    voice.render(buffer.data(), 1);
    EXPECT_EQ(voice.mainPhase(), 0.0f);
}

TEST(SynthVoice, ZeroFrequencyHoldsThePhase)
{
    SimpleSynth voice = voiceOffZero();
    voice.noteOn(0.0f, 0);
    std::vector<float> buffer = stereo(64);
    voice.render(buffer.data(), 64);
    EXPECT_EQ(voice.mainPhase(), 256.0f);
}

TEST(SynthVoice, OutOfRangeFrequenciesKeepThePhaseInsideTheTable)
{
    // 100000 Hz advances about 2322 entries per frame, more than two table lengths, so subtracting
    // the length once would not be enough. A NaN phase would fail both comparisons below.
    for (float hz : {100000.0f, -300.0f, INFINITY, -INFINITY, NAN}) {
        SimpleSynth voice = voiceOffZero();
        voice.noteOn(hz, 0);
        std::vector<float> buffer = stereo(256);
        voice.render(buffer.data(), 256);
        EXPECT_GE(voice.mainPhase(), 0.0f) << hz;
        EXPECT_LT(voice.mainPhase(), 1024.0f) << hz;
    }
}

TEST(SynthVoice, ZeroReleaseTimeNeverProducesNotANumber)
{
    SimpleSynth voice = voiceOffZero();
    voice.setParameter("releaseTime", 0.0f, true);
    voice.setParameter("filterReleaseTime", 0.0f, true);
    // The note lasts 0.01 s, or 441 frames, so the 1000 rendered frames include its end.
    voice.setParameter("noteLength", 0.005f, true);
    voice.noteOn(300.0f, 0);
    std::vector<float> buffer = stereo(1000);
    voice.render(buffer.data(), 1000);
    for (float s : buffer)
        ASSERT_TRUE(std::isfinite(s));
}

TEST(SynthVoice, PlaysItsPitch)
{
    SimpleSynth voice;
    voice.setParameter("noteLength", 1.0f, true);
    voice.setParameter("filterCutoff", 0.3f, true);
    voice.noteOn(330.0f, 0);
    // 16384 frames are about 0.37 s of a 2 s note, so the voice sounds throughout the measurement.
    std::vector<float> buffer = stereo(16384);
    voice.render(buffer.data(), 16384);
    const std::vector<double> peaks =
        audio_test::spectralPeaks(audio_test::leftChannel(buffer), 100.0, 2000.0, 4.0, 1);
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_NEAR(peaks[0], 330.0, 4.0);
    EXPECT_LE(audio_test::peak(buffer), 0.5f);
}

TEST(WaveTables, BandsHoldTheirHarmonics)
{
    // Amplitude of harmonic h in a table, from its DFT.
    auto harmonic = [](const float* table, int h) {
        // Combining the cosine and sine sums makes the result independent of the harmonic's phase.
        // The factor 2 / length turns it into an amplitude, so a sine of height 0.5 gives 0.5.
        double re = 0.0, im = 0.0;
        for (int i = 0; i < WaveTables::tableLength; ++i) {
            const double angle = 2.0 * M_PI * h * i / WaveTables::tableLength;
            re += table[i] * std::cos(angle);
            im += table[i] * std::sin(angle);
        }
        return 2.0 * std::sqrt(re * re + im * im) / WaveTables::tableLength;
    };
    const WaveTables& tables = WaveTables::instance();
    // The highest harmonic in each band: 2^(7 - band) - 1 for the saw and 2^(8 - band) - 1 for the
    // square. In band 6 the saw is down to its fundamental.
    const int sawTop[] = {127, 63, 31, 15, 7, 3, 1};
    const int squareTop[] = {255, 127, 63, 31, 15, 7, 3};
    for (int band = 0; band < WaveTables::bandCount; ++band) {
        const float* saw = tables.saw(band);
        EXPECT_NEAR(harmonic(saw, 1), 0.5, 1e-4);
        // Harmonic h has amplitude 0.5 / h. Even the saw's 127th, about 0.0039, stands clear of
        // the 1e-4 tolerance.
        EXPECT_NEAR(harmonic(saw, sawTop[band]), 0.5 / sawTop[band], 1e-4);
        EXPECT_LT(harmonic(saw, sawTop[band] + 1), 1e-4);
        const float* square = tables.square(band);
        EXPECT_NEAR(harmonic(square, squareTop[band]), 0.5 / squareTop[band], 1e-4);
        // The square has no even harmonics, so the first one missing above its top is top + 2.
        EXPECT_LT(harmonic(square, 2), 1e-4);
        EXPECT_LT(harmonic(square, squareTop[band] + 2), 1e-4);
    }
    // The seven saw tables come first in the common numbering, so index 7 is the first square.
    EXPECT_EQ(tables.table(7), tables.square(0));
    EXPECT_EQ(tables.saw(0)[0], 0.0f);
}

TEST(LadderFilter, PassesLowAndDampsHighFrequencies)
{
    // Ratio of output to input level for a sine at hz. The first half second is filtered but not
    // summed, so the filter's start-up does not count.
    auto gain = [](double hz) {
        LadderFilter filter;
        filter.set(1000.0, 0.0);
        double in = 0.0, out = 0.0;
        for (int i = 0; i < 44100; ++i) {
            const float x = static_cast<float>(0.1 * std::sin(2.0 * M_PI * hz * i / 44100.0));
            const float y = filter.process(x);
            if (i >= 22050) {
                in += double(x) * x;
                out += double(y) * y;
            }
        }
        return std::sqrt(out / in);
    };
    EXPECT_GT(gain(100.0), 0.8);
    EXPECT_LT(gain(8000.0), 0.01);
}

TEST(LadderFilter, CutoffNeverBelowFiftyHertz)
{
    LadderFilter filter;
    filter.set(10.0, 0.5);
    EXPECT_EQ(filter.cutoffHz(), 50.0);
    filter.set(-1e9, 0.5);
    EXPECT_EQ(filter.cutoffHz(), 50.0);
    filter.set(5000.0, 0.25);
    EXPECT_EQ(filter.cutoffHz(), 5000.0);
    EXPECT_EQ(filter.resonanceAmount(), 0.25);
}

TEST(LadderFilter, RecoversFromRunawayResonance)
{
    LadderFilter filter;
    filter.set(2000.0, 50.0);
    int finite = 0;
    for (int i = 0; i < 10000; ++i) {
        // The input changes sign every sample while the resonance is far too high. Up to 999 of
        // the 10000 outputs may be non-finite.
        const float y = filter.process(i % 2 ? 1.0f : -1.0f);
        finite += std::isfinite(y) ? 1 : 0;
    }
    // The filter clears itself whenever it blows up and goes on.
    EXPECT_GT(finite, 9000);
    // A stage output that overflows to infinity makes the soft clip
    // inf - inf; that must clear too rather than reach the mix.
    LadderFilter square;
    square.set(1000.0, 40.0);
    int notANumber = 0;
    for (int i = 0; i < 10000; ++i)
        notANumber += std::isnan(square.process(i % 100 < 50 ? 0.5f : -0.5f)) ? 1 : 0;
    EXPECT_EQ(notANumber, 0);
    // The same filter goes on with its resonance off. A finite output after 100 silent samples
    // shows that nothing of the runaway stays in its state.
    filter.set(2000.0, 0.0);
    for (int i = 0; i < 100; ++i)
        filter.process(0.0f);
    EXPECT_TRUE(std::isfinite(filter.process(0.5f)));
}
