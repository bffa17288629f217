// What "--verify" costs: the level read and hashed, and a replay read and
// played through the movement. The promise is "well under a second for any
// real run"; the longest run a replay may hold is Replay::maxSteps steps.

#include "bench/SourceFolder.h"
#include "game/LevelMap.h"
#include "game/MapHash.h"
#include "game/ReplayCheck.h"
#include "game/ReplayFiles.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {
const LevelMap& level()
{
    static const LevelMap map(sourceFolder() + "/levels/episode1.png");
    return map;
}

void BM_VerifyLevelLoad(benchmark::State& state)
{
    for (auto _ : state) {
        const LevelMap map(sourceFolder() + "/levels/episode1.png");
        benchmark::DoNotOptimize(MapHash::of(map));
    }
}
BENCHMARK(BM_VerifyLevelLoad)->Unit(benchmark::kMillisecond);

// The longest of the recorded wins, read from its file and played.
void BM_VerifyRecordedWin(benchmark::State& state)
{
    const std::string file = sourceFolder() + "/tests/replays/slow.replay";
    for (auto _ : state) {
        const ReplayFiles::Loaded loaded = ReplayFiles::load(file, level());
        const ReplayCheck::Outcome outcome = ReplayCheck::play(loaded.replay, level());
        benchmark::DoNotOptimize(outcome.steps);
    }
}
BENCHMARK(BM_VerifyRecordedWin)->Unit(benchmark::kMillisecond);

// The most a replay may hold: ten hours of steps, running to and fro in the
// yard and hopping, never winning.
void BM_VerifyLongestReplay(benchmark::State& state)
{
    auto replay = std::make_shared<Replay>();
    for (std::int64_t step = 0; step < Replay::maxSteps; ++step) {
        StepActions actions;
        actions.keys[step / 300 % 2 ? Player::Left : Player::Right] = true;
        actions.jump = step % 50 == 0;
        replay->add(actions);
    }
    replay->stepsToWin = static_cast<std::int32_t>(replay->bodySteps());
    for (auto _ : state) {
        const ReplayCheck::Outcome outcome = ReplayCheck::play(replay, level());
        if (outcome.won) state.SkipWithError("the run won");
        benchmark::DoNotOptimize(outcome.steps);
    }
    state.counters["steps"] = double(Replay::maxSteps);
}
BENCHMARK(BM_VerifyLongestReplay)->Unit(benchmark::kMillisecond);
} // namespace
