#include "audio/AudioSingleton.h"
#include "audio/PolyphonicSynth.h"
#include "audio/SimpleSynth.h"
#include "audio/VoiceArithmetic.h"
#include "audio/VoiceParameter.h"
#include "platform/FilePath.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

// Patch values that would make a voice play not-a-number, or a note that
// never ends, are refused; what still goes wrong inside a voice silences it
// and never reaches the device.

namespace {

// A sound that plays well, one value line per parameter in index order.
const std::vector<std::string> goodValues = {
    "0.35f,", "0.03f,", "0.25f,", "0.0f,", "1.0f,",  "0.02f,", "0.6f,", "0.12f,",
    "0.0f,",  "1.0f,",  "0.02f,", "0.9f,", "0.06f,", "1.6f,",  "0.5f,", "0.0f,",
};

std::string patchText(const std::vector<std::string>& values)
{
    std::ostringstream text;
    for (int i = 1; i <= 22; ++i)
        text << "//\n";
    text << "const int parameterCount = 16;\n\n{\n";
    for (const std::string& v : values)
        text << v << "\n";
    text << "};\n";
    return text.str();
}

std::string load(PolyphonicSynth& synth, const std::string& path)
{
    testing::internal::CaptureStdout();
    synth.loadPatch(FilePath(path));
    return testing::internal::GetCapturedStdout();
}

bool allFinite(const std::vector<float>& buffer)
{
    for (float s : buffer) {
        if (!std::isfinite(s)) return false;
    }
    return true;
}

// Renders one note of the instrument's first voice in 64-frame buffers until
// it ends (or `limitSeconds` pass); returns the frames it sounded and sets
// `finite` when every sample was.
long playNote(PolyphonicSynth& synth, float hz, double limitSeconds, bool& finite)
{
    SimpleSynth& v = synth.voice(0);
    v.noteOn(hz, 0);
    long frames = 0;
    finite = true;
    std::vector<float> buffer = audio_test::stereo(64);
    while (v.isActive() && frames < static_cast<long>(limitSeconds * 44100.0)) {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        v.render(buffer.data(), 64);
        finite = finite && allFinite(buffer);
        frames += 64;
    }
    return frames;
}

// The RMS over a note's sounding frames, rendered in one buffer.
double noteRms(PolyphonicSynth& synth, float hz)
{
    std::vector<float> buffer = audio_test::stereo(44100 * 4);
    synth.voice(0).noteOn(hz, 0);
    synth.render(buffer.data(), 44100 * 4);
    double sum = 0.0;
    long n = 0;
    for (std::size_t i = 0; i < buffer.size(); i += 2) {
        if (buffer[i] == 0.0f) continue;
        sum += static_cast<double>(buffer[i]) * buffer[i];
        ++n;
    }
    return n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

} // namespace

TEST(FiniteSound, PatchValuesThatCannotPlayAreRefusedAndTheValueBeforeKept)
{
    struct Case {
        int index;
        const char* text;
    };
    const Case cases[] = {
        {13, "nan"}, {13, "inf"}, {13, "-inf"}, {10, "-inf"}, {11, "inf"}, {12, "1e30"},
        {12, "nan"}, {12, "-1"},  {5, "nan"},   {2, "1e6"},   {14, "-2"},  {0, "1e38"},
        {7, "-3"},   {1, "inf"},  {15, "nan"},  {3, "nan"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        PolyphonicSynth synth;
        ASSERT_EQ(load(synth, folder.write("good.inl", patchText(goodValues))), "");
        std::vector<float> before;
        for (int i = 0; i < 16; ++i)
            before.push_back(synth.voice(0).getParameter(i));

        std::vector<std::string> values = goodValues;
        values[static_cast<std::size_t>(c.index)] = std::string(c.text) + "f,";
        const std::string path = folder.write("SeqBad.inl", patchText(values));
        const std::string out = load(synth, path);
        const std::string name = voiceParameters[c.index].name;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << name << " " << c.text;
        EXPECT_NE(out.find(path), std::string::npos) << out;
        EXPECT_NE(out.find(name), std::string::npos) << out;
        for (int v = 0; v < PolyphonicSynth::voiceCount; v += 31) {
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(synth.voice(v).getParameter(i), before[static_cast<std::size_t>(i)])
                    << name << " " << c.text << " parameter " << i;
        }
        bool finite = false;
        const long frames = playNote(synth, 220.0f, 5.0, finite);
        EXPECT_TRUE(finite) << name << " " << c.text;
        EXPECT_FALSE(synth.voice(0).isActive()) << name << " " << c.text;
        EXPECT_LE(frames, 0.12 * 44100 + 64) << name << " " << c.text;
    }
}

// At both ends of every range the voice plays its whole note (no sample was
// silenced for not being finite) and the note ends on time.
TEST(FiniteSound, EveryParameterAtItsLimitsPlaysFiniteAndEnds)
{
    for (int index = 0; index < voiceParameterCount; ++index) {
        const VoiceParameter& parameter = voiceParameters[index];
        for (float value : {parameter.lowest, parameter.highest}) {
            for (float hz : {55.0f, 4000.0f}) {
                TemporaryFolder folder;
                std::vector<std::string> values = goodValues;
                std::ostringstream text;
                text << value << "f,";
                values[static_cast<std::size_t>(index)] = text.str();
                PolyphonicSynth synth;
                ASSERT_EQ(load(synth, folder.write("p.inl", patchText(values))), "")
                    << parameter.name;
                const double seconds = 2.0 * synth.voice(0).getParameter(12);
                bool finite = false;
                const long frames = playNote(synth, hz, 2.0 * seconds + 1.0, finite);
                EXPECT_TRUE(finite) << parameter.name << " = " << value << " at " << hz;
                EXPECT_FALSE(synth.voice(0).isActive()) << parameter.name << " = " << value;
                // Ended by its clock, in the buffer where the note's time ran out.
                EXPECT_NEAR(static_cast<double>(frames), seconds * 44100.0,
                            64.0 + 0.02 * seconds * 44100.0)
                    << parameter.name << " = " << value << " at " << hz;
            }
        }
    }
}

TEST(FiniteSound, MissingOrCorruptPatchPlaysAtTheLevelOfTheShippedOnes)
{
    double quietest = 1e9, loudest = 0.0;
    for (const char* name : {"SeqBass.inl", "SeqPad.inl", "SeqHi.inl", "SeqDuck.inl", "Bom.inl"}) {
        PolyphonicSynth synth;
        ASSERT_EQ(load(synth, audio_test::repoRoot() + "/synthPatches/" + name), "");
        const double rms = noteRms(synth, 220.0f);
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    TemporaryFolder folder;
    const std::string corrupt[] = {
        folder.path("missing.inl"),
        folder.write("empty.inl", ""),
        folder.write("nocount.inl", std::string(40, '\n')),
        folder.write("fifteen.inl", "\n" + std::string(21, '\n') + std::string(26, 'x') + "15;\n"),
        folder.write("garbage.inl", std::string(4000, '\x7f')),
    };
    for (const std::string& path : corrupt) {
        PolyphonicSynth synth;
        load(synth, path);
        const double rms = noteRms(synth, 220.0f);
        EXPECT_GE(rms, quietest) << path;
        EXPECT_LE(rms, loudest) << path;
    }
    // The voice's own initial sound is the one that was far too loud.
    PolyphonicSynth initial;
    for (int v = 0; v < PolyphonicSynth::voiceCount; ++v)
        initial.voice(v).setParameter("distGain", 1.0f, true);
    EXPECT_GT(noteRms(initial, 220.0f), 1.5 * loudest);
}

// A voice whose sample is not finite (its sound set around the patch reader)
// is silenced at that sample: on every rendering path the other voices sound
// exactly as they do without it.
TEST(FiniteSound, AVoiceThatGoesNonFiniteIsSilencedOnEveryPath)
{
    struct Case {
        int voices;
        int frames;
    };
    const Case cases[] = {{1, 8}, {1, 256}, {2, 8}, {2, 256}, {5, 256}, {9, 300}, {32, 1000}};
    const float poison[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    std::vector<SimpleSynth::Path> paths = audio_test::lanePaths();
    paths.push_back(SimpleSynth::Path::oneByOne);
    for (const Case& c : cases) {
        for (SimpleSynth::Path path : paths) {
            audio_test::ForcedPath forced(path);
            for (float bad : poison) {
                std::vector<SimpleSynth> with(static_cast<std::size_t>(c.voices));
                for (int j = 0; j < c.voices; ++j) {
                    with[static_cast<std::size_t>(j)].setParameter("distGain", 0.5f + 0.1f * j,
                                                                   true);
                    with[static_cast<std::size_t>(j)].noteOn(110.0f * static_cast<float>(j + 1), j);
                }
                const int culprit = c.voices / 2;
                SimpleSynth& broken = with[static_cast<std::size_t>(culprit)];
                // inf drive times a filter output of 0 is not a number too.
                broken.setParameter("distGain", bad, true);
                std::vector<SimpleSynth> without = with;
                without.erase(without.begin() + culprit);

                std::vector<SimpleSynth*> a, b;
                for (SimpleSynth& v : with)
                    a.push_back(&v);
                for (SimpleSynth& v : without)
                    b.push_back(&v);
                std::vector<float> got = audio_test::stereo(c.frames);
                std::vector<float> want = audio_test::stereo(c.frames);
                SimpleSynth::renderVoices(a.data(), c.voices, got.data(), c.frames);
                SimpleSynth::renderVoices(b.data(), c.voices - 1, want.data(), c.frames);
                const std::string where = std::to_string(c.voices) + " voices, " +
                                          std::to_string(c.frames) + " frames, " +
                                          audio_test::pathName(path);
                EXPECT_TRUE(allFinite(got)) << where;
                EXPECT_EQ(got, want) << where;
                EXPECT_FALSE(broken.isActive()) << where;

                // Sound again, the silenced voice plays its next note.
                broken.setParameter("distGain", 1.0f, true);
                broken.noteOn(220.0f, 0);
                std::vector<float> next = audio_test::stereo(c.frames);
                broken.render(next.data(), c.frames);
                EXPECT_TRUE(allFinite(next));
                EXPECT_GT(audio_test::lastSoundingFrame(next), 0);
            }
        }
    }
}

// The last guard: whatever the engine hands on is finite, even when the
// buffer it adds into was not.
TEST(FiniteSound, EngineNeverHandsOnANonFiniteSample)
{
    TemporaryFolder folder;
    std::filesystem::copy(audio_test::repoRoot() + "/synthPatches", folder.path("synthPatches"));
    folder.write("pitches/only.txt", "200\n300\n400\n500\n600\n700\n800\n880\n");
    testing::internal::CaptureStdout();
    AudioSingleton engine{FilePath(folder.path())};
    testing::internal::GetCapturedStdout();
    engine.instrument(4).voice(1).setParameter("distGain", std::nanf(""), true);
    engine.playBom();
    for (int frames : {1, 64, 5000}) {
        std::vector<float> buffer = audio_test::stereo(frames);
        buffer[0] = std::numeric_limits<float>::quiet_NaN();
        buffer[buffer.size() - 1] = -std::numeric_limits<float>::infinity();
        engine.render(buffer.data(), static_cast<unsigned long>(frames));
        EXPECT_TRUE(allFinite(buffer)) << frames;
        EXPECT_EQ(buffer[0], 0.0f) << frames;
    }
    std::vector<float> later = audio_test::stereo(4096);
    engine.render(later.data(), 4096);
    EXPECT_TRUE(allFinite(later));
    EXPECT_GT(audio_test::lastSoundingFrame(later), 0); // the rest of the chord plays on
    EXPECT_FALSE(engine.instrument(4).voice(1).isActive());
}

// A voice silenced for a sample that is not finite keeps the phases that
// frame left, as at the end of a note, whichever path rendered it (the
// side-by-side ones compute frames ahead of the drive): its next note then
// sounds the same sample for sample on every path.
TEST(FiniteSound, TheNoteAfterASilencedSampleStartsWhereThatFrameLeftThePhases)
{
    struct Way {
        SimpleSynth::Path path;
        int companions; // 0: the voice alone
    };
    std::vector<Way> ways = {{SimpleSynth::Path::oneByOne, 0},
                             {SimpleSynth::Path::oneByOne, 5},
                             {SimpleSynth::Path::automatic, 0}};
    for (SimpleSynth::Path path : audio_test::lanePaths()) {
        for (int companions : {1, 3, 6, 20})
            ways.push_back({path, companions});
    }
    const int frames = 256;
    for (int badFrame : {0, 17, 63, 64, 100, 255}) {
        std::vector<float> reference;
        for (const Way& way : ways) {
            const std::string where = audio_test::pathName(way.path) + std::string(" with ") +
                                      std::to_string(way.companions) + " more voices, bad frame " +
                                      std::to_string(badFrame);
            std::vector<SimpleSynth> voices(static_cast<std::size_t>(way.companions + 1));
            const std::size_t culprit = voices.size() / 2;
            SimpleSynth& voice = voices[culprit];
            // A first note moves the phases on.
            voice.setParameter("detunedSawAmount", 0.5f, true);
            voice.noteOn(220.0f, 0);
            std::vector<float> buffer = audio_test::stereo(frames);
            {
                audio_test::ForcedPath forced(SimpleSynth::Path::oneByOne);
                voice.render(buffer.data(), 37);
            }
            const float before = voice.mainPhase();

            // The next note's first frame is not finite.
            voice.setParameter("distGain", std::numeric_limits<float>::quiet_NaN(), true);
            voice.noteOn(330.0f, badFrame + 1);
            std::vector<SimpleSynth*> all;
            for (std::size_t j = 0; j < voices.size(); ++j) {
                if (j != culprit) voices[j].noteOn(110.0f + 50.0f * static_cast<float>(j), 0);
                all.push_back(&voices[j]);
            }
            {
                audio_test::ForcedPath forced(way.path);
                SimpleSynth::renderVoices(all.data(), static_cast<int>(all.size()), buffer.data(),
                                          frames);
            }
            EXPECT_FALSE(voice.isActive()) << where;
            EXPECT_TRUE(allFinite(buffer)) << where;
            const float increment = 1024.0f / (44100.0f / 330.0f);
            EXPECT_EQ(voice.mainPhase(), voice_arithmetic::advancePhase(before, increment, 1024.0f))
                << where;

            // Sound again, the same next note on every path.
            voice.setParameter("distGain", 1.0f, true);
            voice.noteOn(440.0f, 0);
            std::vector<float> next = audio_test::stereo(frames);
            {
                audio_test::ForcedPath forced(SimpleSynth::Path::oneByOne);
                voice.render(next.data(), frames);
            }
            EXPECT_GT(audio_test::rms(next), 0.001) << where;
            if (reference.empty()) reference = next;
            EXPECT_EQ(next, reference) << where;
        }
    }
}
