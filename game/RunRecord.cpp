/*
 * Compares won runs with the stored best time and keeps what they earn. keepReplays() writes the
 * replay files and only reads the time, while keepTime() writes the time; both decide through
 * beats(). For one run keepReplays() has to come first: once keepTime() has stored its steps, the
 * same run merely ties and is not saved as the best replay.
 */
#include "game/RunRecord.h"

#include "game/ReplayFiles.h"
#include "platform/BestTime.h"
#include "platform/TestLines.h"

#include <optional>
#include <string>

namespace {
std::optional<std::int32_t> bestTime(const std::string& path)
{
    return path.empty() ? std::nullopt : BestTime::read(path);
}

bool beats(std::int32_t steps, const std::optional<std::int32_t>& best)
{
    return !best || steps < *best;
}
} // namespace

void RunRecord::keepReplays(const Replay& run, std::ostream& messages)
{
    const std::string lastPath = ReplayFiles::lastRunPath();
    if (lastPath.empty()) return;
    if (run.bodySteps() > Replay::maxSteps) {
        messages << "The run is too long to keep as a replay." << std::endl;
        return;
    }
    if (ReplayFiles::save(lastPath, run, messages)) TestLines::tell("kept the last run");
    if (!beats(run.stepsToWin, bestTime(BestTime::filePath()))) return;
    if (ReplayFiles::save(ReplayFiles::bestRunPath(), run, messages))
        TestLines::tell("kept the best run");
}

RunResult RunRecord::keepTime(std::int32_t steps, std::ostream& messages)
{
    RunResult result;
    result.steps = steps;
    const std::string path = BestTime::filePath();
    const std::optional<std::int32_t> before = bestTime(path);
    result.newBest = beats(steps, before);
    // beats() is true for an empty best, so there is a value whenever this dereferences one.
    result.best = result.newBest ? steps : *before;
    // The write comes last in the chain, so a tie, a slower run or an empty path never touches the
    // file.
    result.saved = result.newBest && !path.empty() && BestTime::write(path, steps, messages);
    TestLines::tell("run " + std::to_string(steps) + " frames, best " +
                    std::to_string(result.best) + " frames" + (result.newBest ? ", new best" : "") +
                    (result.newBest && !result.saved ? ", not saved" : ""));
    return result;
}
