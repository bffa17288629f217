#include "game/LevelMap.h"
#include "game/MapHash.h"
#include "game/ReplayCheck.h"
#include "game/ReplayReader.h"
#include "game/ReplayWriter.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/ShaftLevel.h"

#include <memory>
#include <vector>

// A replay file's contents. What it reads must write back to text that reads
// as the same replay, hold as many steps in its body as its header says, and
// play through the movement without ever playing past its body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::uint64_t hash = MapHash::of(shaftLevel());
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
        const ReplayCheck::Outcome outcome = ReplayCheck::play(shared, shaftLevel());
        if (outcome.steps > replay.bodySteps() ||
            (!outcome.won && outcome.steps != replay.bodySteps()))
            __builtin_trap();
        ReplayCheck::problem(replay, outcome);
    }
    return 0;
}
