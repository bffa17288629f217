#include "game/LevelMap.h"
#include "game/MapHash.h"
#include "game/ReplayCheck.h"
#include "game/ReplayReader.h"
#include "game/ReplayWriter.h"
#include "tests/fuzz/FuzzInput.h"

#include <memory>
#include <vector>

namespace {
// Solid but for a shaft one cell wide above the start (60, 984), where jumps
// on every step win in 6; the corpus names its hash.
const LevelMap& shaft()
{
    static const LevelMap map = [] {
        const std::uint32_t w = 64, h = 990;
        std::vector<unsigned char> rgba(std::size_t(w) * h * 4, 0);
        for (std::uint32_t y = 900; y <= 984; ++y)
            rgba[(std::size_t(y) * w + 60) * 4] = Empty;
        return LevelMap(rgba.data(), w, h);
    }();
    return map;
}
} // namespace

// A replay file's contents. What it reads must write back to text that reads
// as the same replay, hold as many steps in its body as its header says, and
// play through the movement without ever playing past its body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::uint64_t hash = MapHash::of(shaft());
    ReplayReader::Result read = ReplayReader::read(fuzz_input::text(data, size), hash);
    if (!read.replay) {
        if (read.problem.empty()) __builtin_trap();
        return 0;
    }
    const Replay& replay = *read.replay;
    if (!read.problem.empty() || replay.bodySteps() != replay.stepsToWin ||
        replay.stepsToWin > Replay::maxSteps)
        __builtin_trap();
    const ReplayReader::Result again = ReplayReader::read(ReplayWriter::text(replay), hash);
    if (!again.replay || !(*again.replay == replay)) __builtin_trap();
    // Long idle runs teach the fuzzer nothing more and only slow it.
    if (replay.bodySteps() <= 20000) {
        const auto shared = std::make_shared<const Replay>(replay);
        const ReplayCheck::Outcome outcome = ReplayCheck::play(shared, shaft());
        if (outcome.steps > replay.bodySteps() ||
            (!outcome.won && outcome.steps != replay.bodySteps()))
            __builtin_trap();
        ReplayCheck::problem(replay, outcome);
    }
    return 0;
}
