// Listens to the shipped sounds through numbers: a few bars of the game's
// own music (bass row, a pad note a bar, a random melody) for every pitch
// file, and the story pages' chord.

#include "audio/AudioSingleton.h"
#include "audio/RandomSource.h"
#include "platform/FilePath.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// The render loop skips one bar of this length and stops after three. Since it moves in 512-frame
// buffers, recording starts at frame 88576 (173 x 512), the first buffer start at or past 88273.
constexpr int barFrames = 88273;

struct Rows {
    bool bass, pad, melody;
};

// What the play state writes (with the player always fast enough for the
// melody), limited to the rows asked for.
class GameMusic : public AudioSingleton::Callback {
  public:
    // The bass is written once, here: note 7 on steps 0 to 12 and note 6 on step 14, eight notes
    // in the bar. Pad and melody are written bar by bar in onBar.
    GameMusic(AudioSingleton& engine, Rows rows) : engine(engine), rows(rows)
    {
        if (rows.bass) {
            for (int s = 0; s < 14; s += 2)
                engine.toggleStep(0, s, 7);
            engine.toggleStep(0, 14, 6);
        }
    }
    void onBar() override
    {
        const int padNotes[] = {4, 5, 3, 2, 4, 5, 3, 6};
        const int melodySteps[] = {0, 1, 2, 4, 7, 10, 12, 13, 14};
        // The count starts at -2, and C++ keeps the sign of a remainder: the first call gives -1 %
        // 8 = -1, the second 0, and after 7 it wraps to 0.
        bar = (bar + 1) % 8;
        // The test for a negative bar skips the pad on the first call and keeps the index inside
        // padNotes; the second call plays note 4.
        if (rows.pad && bar >= 0) engine.toggleStep(1, 0, padNotes[bar]);
        if (rows.melody) {
            // Nine draws a bar come from the shared random source, so the melody repeats for the
            // same counter value set in renderMusic.
            for (int s : melodySteps)
                engine.toggleStep(2, s, RandomSource::instance().nextInt(8));
        }
    }

  private:
    AudioSingleton& engine;
    Rows rows;
    int bar = -2;
};

// A data folder with all the patches but a single pitch file, so the engine built on it has no
// other scale to pick up.
class SoundData {
  public:
    explicit SoundData(const std::string& pitchFile)
    {
        std::filesystem::copy(audio_test::repoRoot() + "/synthPatches",
                              folder.path("synthPatches"));
        // Copying a file does not create its parent folder, so this has to come before the next
        // copy.
        std::filesystem::create_directories(folder.path("pitches"));
        std::filesystem::copy(audio_test::repoRoot() + "/pitches/" + pitchFile,
                              folder.path("pitches/" + pitchFile));
    }
    std::string str() const { return folder.path(); }

  private:
    TemporaryFolder folder;
};

// Bars 2 and 3 of the music (the first bar has no pad yet), left channel.
std::vector<float> renderMusic(const SoundData& data, Rows rows, std::uint32_t seed)
{
    AudioSingleton engine{FilePath(data.str())};
    // Set after the engine is built, so that draws made while building it could not shift the
    // melody.
    RandomSource::instance().setCounter(seed);
    GameMusic music(engine, rows);
    engine.restart();
    engine.setListener(&music);
    std::vector<float> out;
    std::vector<float> buffer = audio_test::stereo(512);
    for (int done = 0; done < 3 * barFrames; done += 512) {
        // The engine adds to what the buffer holds; without clearing, each buffer would pile up on
        // the last one.
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        engine.render(buffer.data(), 512);
        if (done >= barFrames) {
            for (int i = 0; i < 512; ++i)
                out.push_back(buffer[2 * i]);
        }
    }
    // The listener is destroyed before the engine, being declared later, so the engine must let go
    // of it first.
    engine.setListener(nullptr);
    return out;
}

// Writes bare float samples with no header, and does nothing unless the environment variable names
// a folder. A mix goes to a name like "mix-aMinorPentatonic.txt.raw".
void writeWavIfAsked(const std::string& name, const std::vector<float>& mono)
{
    const char* folder = std::getenv("ZARNOVEL_SOUND_DUMP");
    if (!folder) return;
    std::ofstream out(std::string(folder) + "/" + name + ".raw", std::ios::binary);
    out.write(reinterpret_cast<const char*>(mono.data()),
              static_cast<std::streamsize>(mono.size() * sizeof(float)));
}

// Spectral centroid of the loudest stretch, coarse but enough to order
// the instruments by register.
double centroid(const std::vector<float>& mono)
{
    std::size_t best = 0;
    double bestEnergy = -1.0;
    const std::size_t window = 8192;
    // Windows do not overlap and a shorter rest at the end is ignored. The caller must pass at
    // least 8192 samples, because the part taken below is always a full window.
    for (std::size_t start = 0; start + window <= mono.size(); start += window) {
        const std::vector<float> part(mono.begin() + start, mono.begin() + start + window);
        const double e = audio_test::rms(part);
        if (e > bestEnergy) {
            bestEnergy = e;
            best = start;
        }
    }
    const std::vector<float> part(mono.begin() + best, mono.begin() + best + window);
    return audio_test::spectralCentroid(part, 30.0, 4000.0, 10.0);
}

const char* const pitchFiles[] = {"aMinorPentatonic.txt", "cMajorPentatonic.txt",
                                  "dMinorPentatonic.txt", "eMinorPentatonic.txt",
                                  "gMajorPentatonic.txt"};

} // namespace

TEST(AudioSoundDesign, GameMusicHasHeadroomAndBody)
{
    for (const char* file : pitchFiles) {
        SoundData data(file);
        // The same seed for each scale gives the same melody steps, so differences in level come
        // from the pitches.
        const std::vector<float> mix = renderMusic(data, {true, true, true}, 1234);
        const float p = audio_test::peak(mix);
        const double r = audio_test::rms(mix);
        std::cout << file << ": peak " << p << ", rms " << r << "\n";
        EXPECT_LT(p, 0.9f) << file;
        EXPECT_GT(r, 0.03) << file;
        EXPECT_LT(r, 0.3) << file;
        writeWavIfAsked(std::string("mix-") + file, mix);
    }
}

TEST(AudioSoundDesign, PadAndMelodySitAboveTheBass)
{
    SoundData data("aMinorPentatonic.txt");
    // Each layer is rendered alone on an engine of its own; the seed matters to the melody alone.
    const std::vector<float> bass = renderMusic(data, {true, false, false}, 99);
    const std::vector<float> pad = renderMusic(data, {false, true, false}, 99);
    const std::vector<float> melody = renderMusic(data, {false, false, true}, 99);
    writeWavIfAsked("bass", bass);
    writeWavIfAsked("pad", pad);
    writeWavIfAsked("melody", melody);
    const double b = centroid(bass), p = centroid(pad), m = centroid(melody);
    std::cout << "centroids: bass " << b << " Hz, pad " << p << " Hz, melody " << m << " Hz\n";
    std::cout << "rms: bass " << audio_test::rms(bass) << ", pad " << audio_test::rms(pad)
              << ", melody " << audio_test::rms(melody) << "\n";
    // The factors multiply: with the bass at 200 Hz the pad must lie above 260 Hz and the melody
    // above 338 Hz.
    EXPECT_GT(p, 1.3 * b);
    EXPECT_GT(m, 1.3 * p);
    // Each layer is heard: none is far below the others.
    for (const std::vector<float>* layer : {&bass, &pad, &melody}) {
        EXPECT_GT(audio_test::rms(*layer), 0.02);
        // Three layers at this limit could still add up to 1.8, so the headroom of the mix needs
        // its own test.
        EXPECT_LT(audio_test::peak(*layer), 0.6f);
    }
}

TEST(AudioSoundDesign, StoryChordIsDeepAndRingsWithoutClipping)
{
    SoundData data("aMinorPentatonic.txt");
    AudioSingleton engine{FilePath(data.str())};
    engine.playBom();
    std::vector<float> buffer = audio_test::stereo(4 * 44100);
    engine.render(buffer.data(), 4 * 44100);
    const std::vector<float> chord = audio_test::leftChannel(buffer);
    writeWavIfAsked("chord", chord);
    const float p = audio_test::peak(chord);
    std::cout << "chord: peak " << p << ", rms " << audio_test::rms(chord) << "\n";
    EXPECT_LT(p, 0.9f);
    // Still sounding after two seconds, silent by the fourth.
    const std::vector<float> late(chord.begin() + 2 * 44100, chord.begin() + 2 * 44100 + 4410);
    // These 4410 frames are the tenth of a second that follows the two-second mark.
    EXPECT_GT(audio_test::rms(late), 0.01);
    EXPECT_EQ(engine.instrument(4).busyVoices(), 0);
    EXPECT_LT(centroid(chord), 400.0);
}
