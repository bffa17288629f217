// The real output stream, with no sound card: ALSA's default device is a
// file, so what PortAudio plays lands in a WAV that the test reads back.
// Each test runs in its own process; HOME is set before PortAudio starts.

#include "audio/AudioSingleton.h"
#include "audio/PortAudioCallback.h"
#include "audio/PortAudioDevice.h"
#include "audio/SequencerCursor.h"
#include "platform/FilePath.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <pthread.h>
#include <signal.h>

namespace {

// ALSA reads ~/.asoundrc; a named config path would bypass it.
void useAlsaConfig(const TemporaryFolder& home, const std::string& asoundrc)
{
    home.write(".asoundrc", asoundrc);
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("ALSA_CONFIG_PATH");
}

std::string fileDevice(const std::string& wavPath)
{
    return "pcm.!default { type plug slave { pcm \"capturewav\" format S16_LE rate 44100 "
           "channels 2 } }\n"
           "pcm.capturewav { type file slave.pcm \"null\" file \"" +
           wavPath + "\" format \"wav\" }\n";
}

// The game's handler: clear the buffer, let the engine add the music.
class EngineCallback : public PortAudioCallback {
  public:
    explicit EngineCallback(AudioSingleton& engine) : engine(engine) {}
    void processAudio(const float*, float* output, unsigned long frames) override
    {
        std::fill(output, output + 2 * frames, 0.0f);
        engine.render(output, frames);
        rendered += frames;
        largest = std::max<unsigned long>(largest, frames);
    }
    AudioSingleton& engine;
    std::atomic<unsigned long> rendered{0};
    std::atomic<unsigned long> largest{0};
};

// Left channel of a 16-bit stereo WAV, as floats.
std::vector<float> readWavLeft(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> left;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::string id(&bytes[pos], 4);
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[pos + 4], 4);
        pos += 8;
        if (id == "data") {
            // The size may still be a placeholder: read to the end of the file.
            for (std::size_t i = pos; i + 4 <= bytes.size(); i += 4) {
                std::int16_t s = 0;
                std::memcpy(&s, &bytes[i], 2);
                left.push_back(static_cast<float>(s) / 32768.0f);
            }
            break;
        }
        pos += size;
    }
    return left;
}

// Frames where a note starts: the first sample above the noise floor after
// a stretch of silence (the file's start counts as silence), when a loud
// part follows at once.
std::vector<int> onsets(const std::vector<float>& mono, int from, int to)
{
    const float floor = 0.0005f, loud = 0.01f;
    const int end = std::min(to, static_cast<int>(mono.size()));
    std::vector<int> found;
    int quietRun = 40;
    for (int i = from; i < end; ++i) {
        const float a = std::fabs(mono[static_cast<std::size_t>(i)]);
        if (a < floor) {
            ++quietRun;
            continue;
        }
        if (quietRun >= 40) {
            float rise = 0.0f;
            for (int j = i; j < i + 50 && j < end; ++j) {
                rise = std::max(rise, std::fabs(mono[static_cast<std::size_t>(j)]));
            }
            if (rise > loud) found.push_back(i);
        }
        quietRun = 0;
    }
    return found;
}

} // namespace

TEST(AudioStream, PlaysTheEngineThroughARealStream)
{
    TemporaryFolder home;
    const std::string wav = home.path("out.wav");
    useAlsaConfig(home, fileDevice(wav));

    TemporaryFolder data;
    std::filesystem::copy(audio_test::repoRoot() + "/synthPatches", data.path("synthPatches"));
    // Entry 7 is 220 Hz: the bass, an octave down, plays 110 Hz.
    data.write("pitches/only.txt", "200\n300\n400\n500\n600\n700\n800\n440\n");
    AudioSingleton engine{FilePath(data.path())};

    // Bar 1: a bass note on every step. Bar 2: no bass, the chord.
    struct SecondBar : AudioSingleton::Callback {
        AudioSingleton* engine = nullptr;
        int bars = 0;
        void onBar() override
        {
            if (++bars == 2) {
                engine->clearAll();
                engine->playBom();
            }
        }
    } composer;
    composer.engine = &engine;
    for (int s = 0; s < 16; ++s)
        engine.toggleStep(0, s, 7);
    engine.restart();
    engine.setListener(&composer);

    EngineCallback callback(engine);
    PortAudioDevice device;
    device.setCallback(&callback);
    device.setChannels(0, 2);
    device.setSampleRate(44100.0);
    device.setHostApi("ALSA");
    ASSERT_TRUE(device.start());
    EXPECT_TRUE(device.isRunning());
    EXPECT_FALSE(device.start()) << "a second start leaves the running stream alone";
    EXPECT_EQ(device.sampleRate(), 44100.0);

    const unsigned long wanted = 88273 + 72000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (callback.rendered.load() < wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Before the first buffer the device fills its own with silence: at most
    // its output latency and one buffer.
    const int primed = static_cast<int>(device.outputLatency() * 44100.0) +
                       static_cast<int>(callback.largest.load());
    device.stop();
    EXPECT_FALSE(device.isRunning());
    engine.setListener(nullptr);
    ASSERT_GE(callback.rendered.load(), wanted) << "the stream stopped calling back";

    const std::vector<float> left = readWavLeft(wav);
    if (const char* keep = std::getenv("ZARNOVEL_KEEP_WAV"))
        std::filesystem::copy_file(wav, keep, std::filesystem::copy_options::overwrite_existing);
    ASSERT_GE(left.size(), wanted - 20000) << wav;
    EXPECT_GT(audio_test::rms(left), 0.01);
    EXPECT_LT(audio_test::peak(left), 0.99f) << "no clipping";

    // The notes of bar 1 begin where the sequencer's steps begin.
    struct Steps : SequencerCursor::Callback {
        std::vector<int> frames;
        void onStep(int, int offset) override { frames.push_back(offset); }
    } steps;
    SequencerCursor reference;
    reference.restart();
    reference.setCallback(&steps);
    reference.advance(88273);
    ASSERT_EQ(steps.frames.size(), 16u);

    const std::vector<int> found = onsets(left, 0, 88000 + primed);
    ASSERT_EQ(found.size(), 16u);
    // The first note begins with the stream, after the device's silence.
    EXPECT_LE(found[0], primed + 20);
    // The first two notes start fresh voices, whose oscillators start on a
    // zero crossing, so they rise a few frames later than the others: the
    // second note is chosen at the start of its buffer, while the first
    // voice still sounds.
    for (std::size_t k = 0; k < found.size(); ++k) {
        const int late = (found[k] - found[2]) - (steps.frames[k] - steps.frames[2]);
        if (k < 2) {
            EXPECT_GE(late, -2) << "note " << k;
            EXPECT_LE(late, 20) << "note " << k;
        } else {
            EXPECT_NEAR(late, 0, 2) << "note " << k;
        }
        if (k > 0) {
            EXPECT_NEAR(found[k] - found[k - 1], 5512.5, 12.0) << "note " << k;
        }
    }

    // The chord: 110, 220 and 223 Hz (times the patch's octave).
    const float octave = engine.instrument(4).voice(0).getParameter(14);
    const int chordStart = 88273 + found[0];
    const std::vector<float> chord(
        left.begin() + chordStart + 2000,
        left.begin() + std::min<std::size_t>(left.size(), chordStart + 2000 + 65536));
    ASSERT_GE(chord.size(), 60000u);
    const std::vector<double> peaks = audio_test::spectralPeaks(chord, 60.0, 400.0, 0.25, 4);
    for (double hz : {110.0, 220.0, 223.0}) {
        bool near = false;
        for (double p : peaks)
            near = near || std::fabs(p - hz * octave) <= 1.0;
        EXPECT_TRUE(near) << hz * octave << " Hz is not among the strongest peaks";
    }
}

TEST(AudioStream, AnOpenedStreamCallsBackOnlyOncePlayingAndStopClosesEither)
{
    // The game opens the stream on its start thread and plays it when the
    // window is open: nothing may reach the callback before.
    TemporaryFolder home;
    useAlsaConfig(home, fileDevice(home.path("out.wav")));
    TemporaryFolder empty;
    testing::internal::CaptureStdout();
    AudioSingleton engine{FilePath(empty.path())};
    testing::internal::GetCapturedStdout();
    EngineCallback callback(engine);
    {
        PortAudioDevice device;
        device.setCallback(&callback);
        ASSERT_TRUE(device.open());
        EXPECT_FALSE(device.isRunning());
        EXPECT_FALSE(device.open()) << "an opened stream is kept";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(callback.rendered.load(), 0u);
        ASSERT_TRUE(device.play());
        EXPECT_TRUE(device.isRunning());
        EXPECT_FALSE(device.play()) << "a playing stream is left alone";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (callback.rendered.load() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GT(callback.rendered.load(), 0u);
        device.stop();
        EXPECT_FALSE(device.isRunning());
        EXPECT_FALSE(device.play()) << "nothing is open after a stop";

        // Opened and never played: stopped and closed all the same, and it
        // can be opened again.
        ASSERT_TRUE(device.open());
        device.stop();
        ASSERT_TRUE(device.open());
    } // the destructor closes the stream opened last
    const unsigned long rendered = callback.rendered.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(callback.rendered.load(), rendered);
}

TEST(AudioStream, WithoutAUsableDeviceTheStartFailsWithItsMessage)
{
    TemporaryFolder home;
    useAlsaConfig(home, "pcm.!default { type hw card 47 }\n");
    struct Silent : PortAudioCallback {
        void processAudio(const float*, float*, unsigned long) override {}
    } callback;
    PortAudioDevice device;
    device.setCallback(&callback);
    device.setChannels(0, 2);
    device.setHostApi("");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(device.start());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "PortAudioDevice Error: Could not open stream.\n");
    EXPECT_FALSE(device.isRunning());
    device.stop(); // idle: nothing to do
}

// A named host API that this build or this machine lacks (or that cannot
// open a stream here, as OSS without /dev/dsp) gives way to ALSA, which
// plays: here into the file device.
TEST(AudioStream, MissingHostApiFallsBackToAlsaAndPlays)
{
    TemporaryFolder home;
    const std::string wav = home.path("out.wav");
    useAlsaConfig(home, fileDevice(wav));
    struct Tone : PortAudioCallback {
        std::atomic<unsigned long> rendered{0};
        void processAudio(const float*, float* output, unsigned long frames) override
        {
            for (unsigned long i = 0; i < 2 * frames; ++i)
                output[i] = 0.25f;
            rendered += frames;
        }
    };
    for (const char* name : {"CoreAudio", "ASIO", "DirectSound", "MME", "JACK", "OSS"}) {
        Tone callback;
        PortAudioDevice device;
        device.setCallback(&callback);
        device.setChannels(0, 2);
        device.setHostApi(name);
        testing::internal::CaptureStdout();
        const bool started = device.start();
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << name << ": " << out;
        const std::string fallback = "PortAudioDevice: Using ALSA instead.\n";
        EXPECT_TRUE(out == std::string("PortAudioDevice Error: Host API ") + name +
                               " is not available.\n" + fallback ||
                    out == "PortAudioDevice Error: Could not open stream.\n" + fallback)
            << name << ": " << out;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (callback.rendered.load() < 44100 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device.stop();
        EXPECT_GE(callback.rendered.load(), 44100ul) << name;
        const std::vector<float> left = readWavLeft(wav);
        ASSERT_GE(left.size(), 40000u) << name;
        EXPECT_NEAR(left[20000], 0.25f, 0.001f) << name;
    }
}

// Without any device that plays, the named API's line, the fallback's line,
// then the failure of the fallback; the device stays idle.
TEST(AudioStream, MissingHostApiAndNoDeviceStaysSilent)
{
    TemporaryFolder home;
    useAlsaConfig(home, "pcm.!default { type hw card 47 }\n");
    PortAudioDevice device;
    device.setHostApi("DirectSound");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(device.start());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "PortAudioDevice Error: Host API DirectSound is not available.\n"
              "PortAudioDevice: Using ALSA instead.\n"
              "PortAudioDevice Error: Could not open stream.\n");
    EXPECT_FALSE(device.isRunning());
}

// A device that stops taking sound (here the reader of the file device's
// pipe is stopped, as a server that hangs) is given up, with a line, and the
// stream opened again, on a thread of its own, with another line; the music
// goes on from the new stream's thread alone, also once the old one could
// go on.
TEST(AudioStream, AStreamThatStopsCallingBackIsOpenedAgain)
{
    TemporaryFolder home;
    const std::string readers = home.path("readers");
    useAlsaConfig(home, "pcm.!default { type plug slave { pcm \"topipe\" format S16_LE rate "
                        "44100 channels 2 } }\n"
                        "pcm.topipe { type file slave.pcm \"null\" format \"raw\" file \"|echo "
                        "$$ >>" +
                            readers + "; exec cat >/dev/null\" }\n");
    struct Threads : PortAudioCallback {
        std::atomic<std::uint64_t> last{0};
        std::atomic<int> changes{0};
        std::atomic<unsigned long> rendered{0};
        void processAudio(const float*, float* output, unsigned long frames) override
        {
            std::fill(output, output + 2 * frames, 0.1f);
            const auto self = static_cast<std::uint64_t>(pthread_self());
            if (last.exchange(self) != self) changes.fetch_add(1);
            rendered += frames;
        }
    } callback;
    const auto waitFor = [](auto condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return condition();
    };
    const auto pids = [&] {
        std::vector<int> found;
        std::ifstream in(readers);
        for (int pid; in >> pid;)
            found.push_back(pid);
        return found;
    };
    std::ostringstream lines;
    {
        PortAudioDevice device;
        device.setCallback(&callback);
        ASSERT_TRUE(device.open());
        ASSERT_TRUE(device.play(std::cout, lines));
        ASSERT_TRUE(waitFor([&] { return callback.rendered.load() > 44100; }));
        // PortAudio's probes opened the device too; the stream's is the last.
        const std::size_t opened = pids().size();
        const int first = pids().back();
        kill(first, SIGSTOP);
        ASSERT_TRUE(waitFor([&] { return callback.changes.load() == 2; }))
            << "no stream called back from another thread";
        EXPECT_TRUE(device.isRunning());
        EXPECT_GT(pids().size(), opened) << "the device was opened again";
        const unsigned long reopened = callback.rendered.load();
        kill(first, SIGCONT);
        ASSERT_TRUE(waitFor([&] { return callback.rendered.load() > reopened + 88200; }));
        EXPECT_EQ(callback.changes.load(), 2) << "the stream given up came back";
        device.stop();
    }
    EXPECT_EQ(lines.str(), "Lost the sound output; trying again.\nSound output back.\n");
    for (int pid : pids())
        kill(pid, SIGTERM);
}
