// Audio workload per buffer. x_realtime is seconds of audio rendered per
// second of CPU time on one core.

#include "audio/AudioSingleton.h"
#include "audio/RandomSource.h"
#include "audio/SimpleSynth.h"
#include "bench/SourceFolder.h"
#include "platform/FilePath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int bufferFrames = 512;

FilePath dataDirectory()
{
    return FilePath(sourceFolder());
}

std::unique_ptr<AudioSingleton> makeEngine()
{
    auto engine = std::make_unique<AudioSingleton>(dataDirectory());
    if (engine->pitch(7) == 0.0f) std::cerr << "benchmark: no pitch file found\n";
    return engine;
}

void reportRealtime(benchmark::State& state, int framesPerIteration)
{
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * framesPerIteration / 44100.0,
                           benchmark::Counter::kIsRate);
}

// One voice with the lead's sound, restarted whenever its note ends.
void BM_VoicePerSample(benchmark::State& state)
{
    std::unique_ptr<AudioSingleton> engine = makeEngine();
    SimpleSynth& voice = engine->instrument(2).voice(0);
    voice.setParameter("noteLength", 0.5f, true);
    std::vector<float> buffer(2 * bufferFrames);
    for (auto _ : state) {
        if (!voice.isActive()) voice.noteOn(440.0f, 0);
        voice.render(buffer.data(), bufferFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * bufferFrames);
    state.counters["ns_per_sample"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * bufferFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    reportRealtime(state, bufferFrames);
}
BENCHMARK(BM_VoicePerSample);

// Renders through one of the voices' paths while it lives; every path gives
// the same samples, so the one-by-one runs are the baseline of the others.
class ForcedPath {
  public:
    explicit ForcedPath(SimpleSynth::Path path) { SimpleSynth::forcePath(path); }
    ~ForcedPath() { SimpleSynth::forcePath(SimpleSynth::Path::automatic); }
};

// Every one of the 160 voices and all four drums sounding in every buffer.
// ns_per_voice_sample divides the time by 160 voices: compare it with
// BM_VoicePerSample's ns_per_sample.
void engineWorstCase(benchmark::State& state, SimpleSynth::Path path)
{
    ForcedPath forced(path);
    std::unique_ptr<AudioSingleton> engine = makeEngine();
    std::vector<float> buffer(2 * bufferFrames);
    const float notes[] = {110.0f, 220.0f, 330.0f, 440.0f, 550.0f, 660.0f, 880.0f, 1200.0f};
    int sounding = 0;
    for (auto _ : state) {
        for (int k = 0; k < AudioSingleton::instrumentCount; ++k) {
            PolyphonicSynth& instrument = engine->instrument(k);
            int n = 0;
            while (instrument.noteOn(notes[n++ % 8], 0)) {
            }
        }
        for (int d = 0; d < AudioSingleton::drumCount; ++d) {
            if (!engine->drum(d).isActive()) engine->drum(d).trigger(true, 0, d % 2 == 1);
        }
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        engine->render(buffer.data(), bufferFrames);
        benchmark::DoNotOptimize(buffer.data());
        sounding = 0;
        for (int k = 0; k < AudioSingleton::instrumentCount; ++k) {
            sounding += engine->instrument(k).busyVoices();
        }
    }
    state.counters["voices_after_last_buffer"] = sounding;
    state.counters["ns_per_voice_sample"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * bufferFrames *
                               AudioSingleton::instrumentCount * PolyphonicSynth::voiceCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    reportRealtime(state, bufferFrames);
}
void BM_EngineWorstCase(benchmark::State& state)
{
    engineWorstCase(state, SimpleSynth::Path::automatic);
}
BENCHMARK(BM_EngineWorstCase);
void BM_EngineWorstCaseOneByOne(benchmark::State& state)
{
    engineWorstCase(state, SimpleSynth::Path::oneByOne);
}
BENCHMARK(BM_EngineWorstCaseOneByOne);

// The play state's music: the bass row, a pad note every bar and a melody of
// nine random notes a bar, as the game writes them.
class GameComposer : public AudioSingleton::Callback {
  public:
    explicit GameComposer(AudioSingleton& engine) : engine(engine) {}
    void onBar() override
    {
        const int padNotes[] = {4, 5, 3, 2, 4, 5, 3, 6};
        const int melodySteps[] = {0, 1, 2, 4, 7, 10, 12, 13, 14};
        bar = (bar + 1) % 8;
        if (bar >= 0) engine.toggleStep(1, 0, padNotes[bar]);
        for (int s : melodySteps)
            engine.toggleStep(2, s, RandomSource::instance().nextInt(8));
    }

  private:
    AudioSingleton& engine;
    int bar = -2;
};

// The argument is the buffer size: the device may call back with 1 frame
// (ALSA with no latency asked for) or with hundreds.
void engineTypical(benchmark::State& state, SimpleSynth::Path path)
{
    ForcedPath forced(path);
    const int frames = static_cast<int>(state.range(0));
    std::unique_ptr<AudioSingleton> engine = makeEngine();
    for (int s = 0; s < 14; s += 2)
        engine->toggleStep(0, s, 7);
    engine->toggleStep(0, 14, 6);
    GameComposer composer(*engine);
    engine->restart();
    engine->setListener(&composer);
    std::vector<float> buffer(2 * static_cast<std::size_t>(frames));
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        engine->render(buffer.data(), static_cast<unsigned long>(frames));
        benchmark::DoNotOptimize(buffer.data());
    }
    engine->setListener(nullptr);
    reportRealtime(state, frames);
}
void BM_EngineTypical(benchmark::State& state)
{
    engineTypical(state, SimpleSynth::Path::automatic);
}
BENCHMARK(BM_EngineTypical)->Arg(1)->Arg(64)->Arg(256)->Arg(512)->Arg(1024);
void BM_EngineTypicalOneByOne(benchmark::State& state)
{
    engineTypical(state, SimpleSynth::Path::oneByOne);
}
BENCHMARK(BM_EngineTypicalOneByOne)->Arg(1)->Arg(64)->Arg(256)->Arg(512)->Arg(1024);

// The title screen's chord alone.
void BM_EngineChord(benchmark::State& state)
{
    std::unique_ptr<AudioSingleton> engine = makeEngine();
    std::vector<float> buffer(2 * bufferFrames);
    for (auto _ : state) {
        if (engine->instrument(4).busyVoices() == 0) engine->playBom();
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        engine->render(buffer.data(), bufferFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    reportRealtime(state, bufferFrames);
}
BENCHMARK(BM_EngineChord);

} // namespace
