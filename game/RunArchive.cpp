/*
 * Saves a won run as the last-run replay, then also as the best-run replay unless the stored best
 * time is equal or lower.
 */
#include "game/RunArchive.h"

#include "game/ReplayFiles.h"
#include "platform/BestTime.h"
#include "platform/TestLines.h"

#include <optional>

void RunArchive::keep(const Replay& run, std::ostream& messages)
{
    const std::string lastPath = ReplayFiles::lastRunPath();
    if (lastPath.empty()) return;
    if (run.bodySteps() > Replay::maxSteps) {
        messages << "The run is too long to keep as a replay." << std::endl;
        return;
    }
    if (ReplayFiles::save(lastPath, run, messages)) TestLines::tell("kept the last run");
    const std::optional<std::int32_t> best = BestTime::read(BestTime::filePath());
    // With 900 stored, a run of 900 steps stops here and one of 899 goes on; with nothing stored,
    // the run goes on.
    if (best && run.stepsToWin >= *best) return;
    if (ReplayFiles::save(ReplayFiles::bestRunPath(), run, messages))
        TestLines::tell("kept the best run");
}
