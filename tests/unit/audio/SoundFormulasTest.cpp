#include "audio/AudioSingleton.h"
#include "audio/LadderFilter.h"
#include "platform/FilePath.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>

// The sound held against its own formulas and mixing order, not only
// against the code's other paths.

namespace {

struct Coefficients {
    long double p, k, r;
};

// The ladder's coefficients from their formulas, in long double.
Coefficients formulaCoefficients(long double cutoffHz, long double resonance)
{
    const long double f = 2.0L * cutoffHz / 44100.0L;
    const long double p = f * (1.8L - 0.8L * f);
    const long double t = (1.0L - p) * 1.386249L;
    const long double t2 = 12.0L + t * t;
    return {p, 2.0L * p - 1.0L, resonance * (t2 + 6.0L * t) / (t2 - 6.0L * t)};
}

// The small-signal gain of the ladder at `hz`: four stages of
// p (1 + z^-1) / (1 + k z^-1), the output fed back one sample late times r.
double formulaGain(const Coefficients& c, double hz)
{
    const std::complex<double> zInverse = std::polar(1.0, -2.0 * M_PI * hz / 44100.0);
    const std::complex<double> stage =
        static_cast<double>(c.p) * (1.0 + zInverse) / (1.0 + static_cast<double>(c.k) * zInverse);
    const std::complex<double> chain = stage * stage * stage * stage;
    return std::abs(chain / (1.0 + static_cast<double>(c.r) * zInverse * chain));
}

// The filter's gain for a quiet sine at `hz`, once it has settled.
double measuredGain(double cutoffHz, double resonance, double hz)
{
    LadderFilter filter;
    filter.set(cutoffHz, resonance);
    constexpr double amplitude = 0.001; // the soft clip stays far below the figure
    constexpr int settle = 44100, length = 44100;
    std::complex<double> sum = 0.0;
    for (int i = 0; i < settle + length; ++i) {
        const double phase = 2.0 * M_PI * hz * i / 44100.0;
        const float out = filter.process(static_cast<float>(amplitude * std::sin(phase)));
        if (i >= settle) sum += static_cast<double>(out) * std::polar(1.0, -phase);
    }
    return 2.0 * std::abs(sum) / length / amplitude;
}

} // namespace

TEST(LadderFilterFormulas, CoefficientsFollowTheFormula)
{
    const double pairs[][2] = {{50.0, 0.0},   {440.0, 0.9},   {1000.0, 0.5},
                               {5000.0, 0.2}, {11075.0, 1.0}, {2500.0, 0.75}};
    for (const auto& pair : pairs) {
        LadderFilter filter;
        filter.set(pair[0], pair[1]);
        const LadderFilter::State s = filter.state();
        const Coefficients want = formulaCoefficients(pair[0], pair[1]);
        EXPECT_NEAR(s.p, static_cast<double>(want.p), 1e-14) << pair[0] << " Hz";
        EXPECT_NEAR(s.k, static_cast<double>(want.k), 1e-14) << pair[0] << " Hz";
        EXPECT_NEAR(s.r, static_cast<double>(want.r), 1e-13) << pair[0] << " Hz, " << pair[1];
        EXPECT_EQ(s.cutoff, pair[0]);
        EXPECT_EQ(s.resonance, pair[1]);
    }
}

// The resonant peak at the cutoff, and a point an octave above, as loud as
// the formula's transfer function says (within 1 %).
TEST(LadderFilterFormulas, GainAtAndAboveTheCutoffMatchesTheFormula)
{
    const double pairs[][2] = {
        {440.0, 0.9}, {1000.0, 0.5}, {3000.0, 0.6}, {2000.0, 0.8}, {800.0, 0.0}};
    for (const auto& pair : pairs) {
        const Coefficients c = formulaCoefficients(pair[0], pair[1]);
        for (double hz : {pair[0], 2.0 * pair[0]}) {
            const double want = formulaGain(c, hz);
            EXPECT_NEAR(measuredGain(pair[0], pair[1], hz), want, 0.01 * want)
                << pair[0] << " Hz, resonance " << pair[1] << ", at " << hz << " Hz";
        }
    }
}

// With drums sounding, the engine mixes in a fixed order: instrument 0,
// drum 0, instrument 1, drum 1, ... drum 3, then instrument 4. Float sums
// depend on their order, so rendering the sources by hand in that order must
// give the very same bits.
TEST(AudioEngineMixing, DrumAndChordMixInAFixedOrder)
{
    TemporaryFolder folder;
    std::filesystem::copy(audio_test::repoRoot() + "/synthPatches", folder.path("synthPatches"));
    folder.write("pitches/only.txt", "200\n300\n400\n500\n600\n700\n800\n880\n");
    testing::internal::CaptureStdout();
    AudioSingleton mixed{FilePath(folder.path())}, byHand{FilePath(folder.path())};
    testing::internal::GetCapturedStdout();
    for (AudioSingleton* e : {&mixed, &byHand}) {
        for (int k = 0; k < 4; ++k) {
            e->instrument(k).voice(0).setMainPhase(100.0f + 50.0f * k);
            e->instrument(k).noteOn(110.0f * (k + 1), 0);
        }
        e->playBom();
        // The kick draws no random numbers: both engines play it alike.
        e->drum(0).trigger(true, 0, false);
    }
    for (int frames : {1, 64, 700}) {
        std::vector<float> a = audio_test::stereo(frames), b = audio_test::stereo(frames);
        mixed.render(a.data(), static_cast<unsigned long>(frames));
        for (int k = 0; k < 4; ++k) {
            byHand.instrument(k).render(b.data(), frames);
            if (byHand.drum(k).isActive()) byHand.drum(k).render(b.data(), frames);
        }
        byHand.instrument(4).render(b.data(), frames);
        ASSERT_TRUE(mixed.drum(0).isActive());
        int differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            differing += a[i] != b[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << frames << " frames";
        EXPECT_GT(audio_test::rms(a), 0.001);
    }
}

// A fixed score (bass, pad and melody rows, the kick, the chord) rendered for
// five seconds gives the same bits on every processor and every path: the
// digest was taken on x86-64 and must hold on aarch64 too.
TEST(AudioEngineMixing, FixedScoreGivesTheSameBitsOnEveryProcessor)
{
    TemporaryFolder folder;
    std::filesystem::copy(audio_test::repoRoot() + "/synthPatches", folder.path("synthPatches"));
    folder.write("pitches/only.txt", "220\n247\n262\n294\n330\n349\n392\n440\n");
    std::vector<SimpleSynth::Path> paths = audio_test::lanePaths();
    paths.push_back(SimpleSynth::Path::oneByOne);
    for (SimpleSynth::Path path : paths) {
        audio_test::ForcedPath forced(path);
        testing::internal::CaptureStdout();
        AudioSingleton engine{FilePath(folder.path())};
        testing::internal::GetCapturedStdout();
        for (int s = 0; s < 16; ++s) {
            if (s % 2 == 0) engine.toggleStep(0, s, s == 14 ? 6 : 7);
            engine.toggleStep(2, s, (s * 5) % 8);
            if (s % 4 == 0) engine.toggleStep(4, s, s / 4);
        }
        engine.toggleStep(1, 0, 4);
        engine.toggleStep(1, 8, 2);
        engine.playBom();
        std::uint64_t digest = 14695981039346656037ull;
        std::vector<float> buffer = audio_test::stereo(512);
        for (int done = 0; done < 5 * 44100; done += 512) {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            engine.render(buffer.data(), 512);
            for (float sample : buffer) {
                std::uint32_t bits;
                std::memcpy(&bits, &sample, sizeof bits);
                digest = (digest ^ bits) * 1099511628211ull;
            }
        }
        EXPECT_EQ(digest, 16867449713835175847u) << audio_test::pathName(path);
    }
}
