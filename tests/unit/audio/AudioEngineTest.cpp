/*
 * Checks the audio engine as a whole: loading its data, editing the step pattern, starting notes
 * and drums at the right frame, and calling a bar listener. The usual path is to build an engine
 * from a folder, set cells, restart the sequencer and render, because the notes of the pattern
 * start during rendering. The tests then look at busy voices, frequencies or the rendered stereo
 * samples. Two further tests work with threads: one builds the engine in a job, the other renders
 * while the main thread changes the listener.
 */
#include "audio/AudioSingleton.h"
#include "audio/SequencerCursor.h"
#include "platform/FilePath.h"
#include "platform/OrderedJobs.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

using audio_test::firstSoundingFrame;
using audio_test::stereo;

namespace {

// The shipped patches beside one known pitch file, so every engine built
// from it plays the same notes.
class EngineData {
  public:
    EngineData()
    {
        std::filesystem::copy(audio_test::repoRoot() + "/synthPatches",
                              folder.path("synthPatches"));
        // The engine reports half of each number: 200 becomes pitch 100 and 880 becomes 440. The
        // eight lines give the cell values 0 to 7 a pitch.
        folder.write("pitches/only.txt", "200\n300\n400\n500\n600\n700\n800\n880\n");
    }
    std::unique_ptr<AudioSingleton> engine() const
    {
        // Capturing the output turns any load message into a failure, so no test runs unnoticed on
        // incomplete data. Each call builds a separate engine from the same folder.
        testing::internal::CaptureStdout();
        auto made = std::make_unique<AudioSingleton>(FilePath(folder.path()));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "");
        return made;
    }

  private:
    TemporaryFolder folder;
};

struct BarCounter : AudioSingleton::Callback {
    void onBar() override { ++bars; }
    int bars = 0;
};

// Fresh voices start their oscillators on a zero crossing, so a note's
// first frame is silent; moved off it, the first sounding frame shows.
void phasesOffZero(AudioSingleton& engine)
{
    for (int k = 0; k < AudioSingleton::instrumentCount; ++k) {
        for (int v = 0; v < PolyphonicSynth::voiceCount; ++v) {
            // Done before rendering, so that a note's first frame can be told from silence.
            engine.instrument(k).voice(v).setMainPhase(256.0f);
        }
    }
}

int busy(AudioSingleton& engine)
{
    int total = 0;
    for (int k = 0; k < AudioSingleton::instrumentCount; ++k) {
        // Counts synth voices alone; drums are checked through their own isActive().
        total += engine.instrument(k).busyVoices();
    }
    return total;
}

std::vector<float> renderFrames(AudioSingleton& engine, int frames)
{
    std::vector<float> buffer = stereo(frames);
    // The length is passed in frames, while the buffer holds two floats for each frame.
    engine.render(buffer.data(), static_cast<unsigned long>(frames));
    return buffer;
}

int firstDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    // Compares the first channel alone, exactly and without tolerance, and returns a frame number,
    // so a difference at index 200 is reported as 100. The second buffer must be at least as long
    // as the first, and -1 means no difference was found.
    for (std::size_t i = 0; i < a.size(); i += 2) {
        if (a[i] != b[i]) return static_cast<int>(i / 2);
    }
    return -1;
}

} // namespace

TEST(AudioEngine, ConstructionLoadsPatchesAndPitchesAndClearsThePattern)
{
    EngineData data;
    auto engine = data.engine();
    EXPECT_EQ(engine->pitch(0), 100.0f);
    EXPECT_EQ(engine->pitch(7), 440.0f);
    // Index 8 is one past the last line of the pitch file and reads as 0.
    EXPECT_EQ(engine->pitch(8), 0.0f);
    for (int r = 0; r < 8; ++r) {
        for (int s = 0; s < 16; ++s)
            EXPECT_EQ(engine->cell(r, s), -1);
    }
    // The bass patch is loaded into every voice of instrument 0.
    EXPECT_EQ(engine->instrument(0).voice(31).getParameter(14), 0.5f);
}

TEST(AudioEngine, MissingDataLeavesTheInitialSoundAndSilentPitches)
{
    TemporaryFolder empty;
    testing::internal::CaptureStdout();
    AudioSingleton engine{FilePath(empty.path())};
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("SeqBass.inl"), std::string::npos);
    EXPECT_NE(out.find("Bom.inl"), std::string::npos);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(engine.pitch(i), 0.0f);
    // The chord still starts its three voices without patches or pitches, so it does not depend on
    // the data folder.
    engine.playBom();
    EXPECT_EQ(engine.instrument(4).busyVoices(), 3);
}

TEST(AudioEngineThread, MadeOnAStartThreadItsLinesComeWholeThroughTheJobs)
{
    // The game makes its engine beside the window's creation; what the data
    // files lack is told in order when the window is open, nothing earlier.
    TemporaryFolder empty;
    // The engine and the text stream live outside the inner block because the job and the finish
    // call write to them; both must outlast the jobs object.
    std::unique_ptr<AudioSingleton> engine;
    std::ostringstream told;
    testing::internal::CaptureStdout();
    {
        OrderedJobs jobs;
        jobs.add([&](std::ostream& messages) {
            engine = std::make_unique<AudioSingleton>(FilePath(empty.path()), messages);
        });
        jobs.finish(told);
    }
    // Nothing may reach standard output directly, as the engine was given a stream for its
    // messages.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::string expected;
    // The order of this list is part of the check: the messages are compared as one string,
    // patches first and pitches last.
    for (const char* patch : {"SeqBass", "SeqPad", "SeqHi", "SeqDuck", "Bom"})
        expected +=
            "PolyphonicSynth: Could not open patch file " +
            FilePath(empty.path()).child("synthPatches").child(std::string(patch) + ".inl").str() +
            "\n";
    expected += "FilePath::isDirectory() error: No such file or directory\n"
                "PitchReader: No pitch file with a pitch in " +
                FilePath(empty.path()).child("pitches").str() + "\n";
    EXPECT_EQ(told.str(), expected);
    ASSERT_NE(engine, nullptr);
    engine->playBom();
    EXPECT_EQ(engine->instrument(4).busyVoices(), 3);
}

TEST(AudioEngine, ToggleStepPairs)
{
    struct Case {
        std::vector<int> values;
        int result;
    };
    // The values are toggled one after another on the same cell. A different value replaces the
    // old one, so 5 then 3 leaves 3; the same value clears it, so 5, 5, 5 goes on, off and on
    // again.
    const Case cases[] = {
        {{5, 5}, -1},   {{5, 3}, 3},    {{5}, 5},     {{-1}, -1},
        {{-1, -1}, -1}, {{5, 5, 5}, 5}, {{0, 0}, -1},
    };
    EngineData data;
    auto engine = data.engine();
    for (const Case& c : cases) {
        // Clearing first lets one engine serve every row of the table.
        engine->clearAll();
        for (int v : c.values)
            engine->toggleStep(1, 0, v);
        EXPECT_EQ(engine->cell(1, 0), c.result);
    }
    // Outside the 8 x 16 pattern nothing happens.
    for (auto [row, step] : {std::pair{-1, 0}, {8, 0}, {0, -1}, {0, 16}, {100, 100}}) {
        // Both the write and the read are out of range here, and the read answers -1, just as for
        // an empty cell.
        engine->toggleStep(row, step, 3);
        EXPECT_EQ(engine->cell(row, step), -1);
    }
    // The last valid cell, to show that the limits do not cut off the pattern's edge.
    engine->toggleStep(7, 15, 2);
    EXPECT_EQ(engine->cell(7, 15), 2);
    engine->clearAll();
    EXPECT_EQ(engine->cell(7, 15), -1);
}

TEST(AudioEngine, AfterClearAndRestartTheBarBeginsAtFrameZeroWithoutNotes)
{
    EngineData data;
    auto engine = data.engine();
    BarCounter counter;
    engine->setListener(&counter);
    engine->toggleStep(0, 0, 7);
    // Leaves a note started and the cursor away from the bar's beginning, so that the clear and
    // the restart have something to undo.
    renderFrames(*engine, 3000);
    engine->clearAll();
    engine->restart();
    const int before = busy(*engine);
    std::vector<float> buffer = renderFrames(*engine, 1);
    EXPECT_EQ(counter.bars, 1);
    EXPECT_EQ(engine->sequencer().position(), 0.0f);
    // Old voices may end during the frame but none may be added, hence "at most" rather than
    // "equal".
    EXPECT_LE(busy(*engine), before);
    // The counter is declared after the engine and is destroyed first, so the engine must let go
    // of it here.
    engine->setListener(nullptr);
}

TEST(AudioEngine, StepZeroWithoutListenerOnlyStartsNotes)
{
    EngineData data;
    auto engine = data.engine();
    phasesOffZero(*engine);
    engine->toggleStep(0, 0, 7);
    engine->restart();
    std::vector<float> buffer = renderFrames(*engine, 512);
    EXPECT_EQ(engine->instrument(0).busyVoices(), 1);
    // Value 7 is pitch 440, and the bass patch's parameter 14 is 0.5, so the voice plays at 220.
    EXPECT_EQ(engine->instrument(0).voice(0).frequency(), 440.0f * 0.5f);
    EXPECT_EQ(firstSoundingFrame(buffer), 0);
}

TEST(AudioEngine, ListenerWritesSoundInTheSameStepZero)
{
    // The callback runs inside render, before the cells of step zero are played. What it writes
    // into step 0 is therefore heard at once rather than a bar later.
    struct Composer : AudioSingleton::Callback {
        AudioSingleton* engine = nullptr;
        void onBar() override
        {
            // Audio thread, engine lock held: the engine's calls must not wait.
            engine->toggleStep(2, 0, 3);
            engine->toggleStep(1, 0, 4);
            engine->restart(); // harmless here: the cursor is already at 0
            engine->playBom();
        }
    } composer;
    EngineData data;
    auto engine = data.engine();
    composer.engine = engine.get();
    engine->setListener(&composer);
    engine->restart();
    renderFrames(*engine, 64);
    engine->setListener(nullptr);
    EXPECT_EQ(engine->instrument(2).busyVoices(), 1);
    EXPECT_EQ(engine->instrument(1).busyVoices(), 1);
    EXPECT_EQ(engine->instrument(4).busyVoices(), 3);
    // Value 3 selects 500 from the pitch file, halved to 250; this instrument then doubles it to
    // 500.
    EXPECT_EQ(engine->instrument(2).voice(0).frequency(), 250.0f * 2.0f);
}

TEST(AudioEngine, PlayBomStartsTheChordOnFreeVoicesOnly)
{
    EngineData data;
    auto engine = data.engine();
    // Read from the loaded patch, so the expected frequencies follow the patch instead of
    // repeating its number.
    const float octave = engine->instrument(4).voice(0).getParameter(14);
    engine->playBom();
    EXPECT_EQ(engine->instrument(4).voice(0).frequency(), 110.0f * octave);
    EXPECT_EQ(engine->instrument(4).voice(1).frequency(), 220.0f * octave);
    EXPECT_EQ(engine->instrument(4).voice(2).frequency(), 223.0f * octave);

    auto full = data.engine();
    // Fills voices 0 to 30 and leaves one of the 32 free. The chord's first note, 110, takes voice
    // 31, and the other two find no place: no sounding voice is taken over.
    for (int i = 0; i < 31; ++i)
        full->instrument(4).noteOn(1000.0f, 0);
    full->playBom();
    EXPECT_EQ(full->instrument(4).busyVoices(), 32);
    EXPECT_EQ(full->instrument(4).voice(31).frequency(), 110.0f * octave);
}

// One long buffer that begins 100 frames before a step change: the notes of
// that step and of the next both start within it, each at its own frame.
TEST(AudioEngine, LongBufferStartsEachStepAtItsOwnFrame)
{
    // A second cursor, independent of the engines, supplies the expected step offsets.
    struct Recorder : SequencerCursor::Callback {
        std::vector<std::pair<int, int>> steps;
        void onStep(int step, int offset) override { steps.push_back({step, offset}); }
    } recorder;
    SequencerCursor reference;
    reference.restart();
    // No callback is set yet, so step 0 goes unrecorded. Step 1 then begins 100 frames into the
    // next advance, at 5413 + 100 = 5513 frames after the restart.
    reference.advance(5413);
    reference.setCallback(&recorder);
    reference.advance(11025);
    ASSERT_EQ(recorder.steps.size(), 2u);
    ASSERT_EQ(recorder.steps[0], std::make_pair(1, 100));
    const int secondStep = recorder.steps[1].second;

    EngineData data;
    // Three engines differ only in their cells: steps 1 and 2, step 1 alone, or nothing. Comparing
    // the first two isolates the start of the second note, since their output must be equal until
    // then.
    auto both = data.engine(), first = data.engine(), none = data.engine();
    both->toggleStep(0, 1, 7);
    both->toggleStep(0, 2, 5);
    first->toggleStep(0, 1, 7);
    std::vector<std::vector<float>> out;
    for (AudioSingleton* e : {both.get(), first.get(), none.get()}) {
        phasesOffZero(*e);
        e->restart();
        // Step 0 is empty in all three, so the buffer before the step change has to be silent.
        EXPECT_EQ(firstSoundingFrame(renderFrames(*e, 5413)), -1);
        out.push_back(renderFrames(*e, 11025));
    }
    EXPECT_EQ(firstSoundingFrame(out[2]), -1);
    // A voice given delay d sounds from frame d - 1 of that buffer.
    EXPECT_EQ(firstSoundingFrame(out[1]), 100 - 1);
    EXPECT_EQ(firstDifference(out[0], out[1]), secondStep - 1);

    // Both kicks sound too, although both steps fall into this one buffer.
    auto drums = data.engine();
    drums->toggleStep(4, 1, 0);
    drums->toggleStep(4, 2, 0);
    drums->restart();
    renderFrames(*drums, 5413);
    const std::vector<float> kicks = renderFrames(*drums, 11025);
    // A drum's first sounding frame is the step's offset itself, one frame later than for a voice.
    EXPECT_EQ(firstSoundingFrame(kicks), 100);
    // The factor 2 turns a frame number into an index in the stereo buffer. These points lie 3000
    // frames after the first hit and 5000 after the second.
    EXPECT_NE(kicks[2 * (100 + 3000)], 0.0f);
    EXPECT_NE(kicks[2 * (secondStep + 5000)], 0.0f);
}

TEST(AudioEngine, InstrumentRowsIgnoreValuesWithoutAPitch)
{
    EngineData data;
    auto engine = data.engine();
    // The pitch file fills values 0 to 7, so 8 is the first value without a note.
    for (int v : {8, 9, 100})
        engine->toggleStep(0, 0, v);
    engine->toggleStep(3, 0, 8);
    engine->restart();
    renderFrames(*engine, 256);
    EXPECT_EQ(busy(*engine), 0);
}

TEST(AudioEngine, DrumRowsTriggerWithAccentOnOddValues)
{
    struct Case {
        int row;
        int value;
        int framesAfter; // the drum has ended by then only when accented
        bool activeAfter;
    };
    // Rows 4 to 7 play drums 0 to 3. On row 7 the odd values 1 and 9 have ended when the even
    // values 2 and 8 are still sounding, and on row 4 value 3 ends while value 0 is checked
    // earlier and still sounds.
    const Case cases[] = {
        {7, 1, 20000, false}, {7, 2, 20000, true}, {7, 8, 20000, true},
        {7, 9, 20000, false}, {4, 0, 5000, true},  {4, 3, 6000, false},
    };
    EngineData data;
    for (const Case& c : cases) {
        // A new engine for each case keeps an earlier hit from counting as active.
        auto engine = data.engine();
        engine->toggleStep(c.row, 0, c.value);
        engine->restart();
        std::vector<float> buffer = renderFrames(*engine, 128);
        EXPECT_TRUE(engine->drum(c.row - 4).isActive()) << c.row << " " << c.value;
        EXPECT_EQ(firstSoundingFrame(buffer), 0);
        renderFrames(*engine, c.framesAfter);
        EXPECT_EQ(engine->drum(c.row - 4).isActive(), c.activeAfter) << c.row << " " << c.value;
    }
}

TEST(AudioEngine, MusicOffKeepsBarsAndTheChordButStartsNoPatternNotes)
{
    EngineData data;
    auto engine = data.engine();
    BarCounter counter;
    engine->setListener(&counter);
    engine->setMusicEnabled(false);
    engine->toggleStep(0, 0, 7);
    engine->toggleStep(4, 0, 0);
    engine->restart();
    // The chord is asked for directly and is not part of the pattern, so it must sound even with
    // the music off.
    engine->playBom();
    renderFrames(*engine, 512);
    EXPECT_EQ(counter.bars, 1);
    EXPECT_EQ(engine->instrument(0).busyVoices(), 0);
    EXPECT_FALSE(engine->drum(0).isActive());
    EXPECT_EQ(engine->instrument(4).busyVoices(), 3);

    engine->setMusicEnabled(true);
    // Goes back to step 0, where the only cells are set; without it the next 512 frames would not
    // reach them.
    engine->restart();
    renderFrames(*engine, 512);
    EXPECT_EQ(engine->instrument(0).busyVoices(), 1);
    engine->setListener(nullptr);
}

TEST(AudioEngine, BufferSizeDoesNotChangeWhenStepsBegin)
{
    EngineData data;
    auto whole = data.engine(), pieces = data.engine();
    for (AudioSingleton* e : {whole.get(), pieces.get()}) {
        for (int s = 0; s < 16; s += 2)
            e->toggleStep(4, s, 0);
        e->restart();
    }
    std::vector<float> a = renderFrames(*whole, 30000);
    std::vector<float> b;
    // The sizes add up to 30000, the length of the single buffer, and mix single frames with
    // buffers that span several thousand.
    for (int size : {1, 1, 510, 4096, 11025, 3, 14364}) {
        std::vector<float> part = renderFrames(*pieces, size);
        b.insert(b.end(), part.begin(), part.end());
    }
    // The comparison reads the second buffer up to the first one's size, so the test must stop
    // here if the lengths differ.
    ASSERT_EQ(a.size(), b.size());
    // The kick has no noise: every hit lands on the same frame.
    EXPECT_EQ(firstDifference(a, b), -1);
}

TEST(AudioEngine, ZeroFramesRenderNothing)
{
    EngineData data;
    auto engine = data.engine();
    engine->restart();
    BarCounter counter;
    engine->setListener(&counter);
    // After the restart a bar is due, but with zero frames it is not reported, and the null buffer
    // is accepted.
    engine->render(nullptr, 0);
    EXPECT_EQ(counter.bars, 0);
    engine->setListener(nullptr);
}

// A listener that records any bar it hears after it was removed.
TEST(AudioEngineThread, NoBarReachesAListenerAfterItWasRemoved)
{
    // The members are atomic because onBar() runs on the audio thread while the main thread reads
    // the counts and sets the flag.
    struct Listener : AudioSingleton::Callback {
        AudioSingleton* engine = nullptr;
        std::atomic<int> bars{0};
        std::atomic<bool> removed{false};
        std::atomic<int> late{0};
        void onBar() override
        {
            if (removed.load()) ++late;
            engine->toggleStep(2, 3, 1);
            ++bars;
        }
    };
    EngineData data;
    auto engine = data.engine();
    std::atomic<bool> stop{false};
    std::atomic<int> buffers{0};
    std::thread audio([&] {
        std::vector<float> buffer = stereo(2048);
        while (!stop.load()) {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            engine->render(buffer.data(), 2048);
            ++buffers;
            // A device waits between buffers; without a pause the lock would
            // rarely come free for the main thread.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });

    for (int round = 0; round < 20; ++round) {
        Listener listener;
        listener.engine = engine.get();
        engine->toggleStep(0, 0, 7);
        engine->setListener(&listener);
        engine->restart();
        // Waits until this listener has really been called, so that its removal is tested on one
        // in use.
        while (listener.bars.load() < 1)
            std::this_thread::yield();
        engine->setListener(nullptr);
        // Set only after setListener() has returned. A bar that was in progress during the removal
        // is thus not counted as late, but any later one is.
        listener.removed = true;
        engine->playBom();
        engine->clearAll();
        // Let the audio thread pass at least one more bar start.
        const int seenBefore = listener.bars.load();
        engine->restart();
        const int rendered = buffers.load();
        // The first buffer counted may have been started before the restart. The second cannot
        // have been, so it begins after the listener was removed and the bar was reset.
        while (buffers.load() < rendered + 2)
            std::this_thread::yield();
        EXPECT_EQ(listener.late.load(), 0);
        EXPECT_EQ(listener.bars.load(), seenBefore);
    }
    // The thread uses the engine and the counters by reference, so it must be stopped and joined
    // before they are destroyed.
    stop = true;
    audio.join();
}

// Voices of all instruments render side by side in long buffers and one by
// one in short ones; the mix is the same sample for sample.
TEST(AudioEngine, LongAndShortBuffersMixTheSameSamples)
{
    for (SimpleSynth::Path path : audio_test::lanePaths()) {
        audio_test::ForcedPath forced(path);
        EngineData data;
        auto lanes = data.engine(), single = data.engine();
        for (AudioSingleton* e : {lanes.get(), single.get()}) {
            for (int k = 0; k < AudioSingleton::instrumentCount; ++k) {
                for (int n = 0; n <= k; ++n) {
                    // Gives each voice its own phase, frequency and delay. For k = 2 and n = 1
                    // these are 207, 343 and 641, so this note starts in the second buffer of 512
                    // frames.
                    e->instrument(k).voice(n).setMainPhase(100.0f * k + 7.0f * n);
                    e->instrument(k).noteOn(110.0f * (k + 1) + 13.0f * n, 300 * k + 41 * n);
                }
            }
        }
        // Both engines render 15360 frames, one in 30 buffers of 512 and the other frame by frame.
        const int frames = 30 * 512;
        std::vector<float> a = stereo(frames), b = stereo(frames);
        for (int done = 0; done < frames; done += 512)
            lanes->render(a.data() + 2 * done, 512);
        for (int done = 0; done < frames; ++done)
            single->render(b.data() + 2 * done, 1);
        EXPECT_EQ(firstDifference(a, b), -1) << audio_test::pathName(path);
        // Two silent buffers would also be equal, so the level is checked as well.
        EXPECT_GT(audio_test::rms(a), 0.01);
    }
}
