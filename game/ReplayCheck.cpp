/*
 * Judges a run by replaying it: play() moves a fresh body from the start point with the cursor's
 * actions until it wins or the actions run out, problem() compares that outcome with the header,
 * and verdict() words a win.
 */
#include "game/ReplayCheck.h"

#include "game/PlayRules.h"
#include "game/Player.h"
#include "game/ReplayCursor.h"
#include "game/RunTime.h"

ReplayCheck::Outcome ReplayCheck::play(const std::shared_ptr<const Replay>& replay,
                                       const LevelMap& map)
{
    Player body(PlayRules::startX, PlayRules::startY);
    ReplayCursor cursor(replay);
    Outcome outcome;
    StepActions actions;
    while (cursor.next(actions)) {
        PlayRules::move(body, actions, map);
        ++outcome.steps;
        // Tested after the step is counted, so the winning step is included and actions left after
        // it stay unplayed.
        if (PlayRules::won(body)) {
            outcome.won = true;
            break;
        }
    }
    return outcome;
}

std::string ReplayCheck::problem(const Replay& replay, const Outcome& outcome)
{
    if (!outcome.won)
        return "the run does not reach the warp in its " + std::to_string(outcome.steps) + " steps";
    if (outcome.steps != replay.stepsToWin)
        return "the header says " + std::to_string(replay.stepsToWin) +
               " steps, but the run reaches the warp in " + std::to_string(outcome.steps);
    return std::string();
}

std::string ReplayCheck::verdict(const Outcome& outcome)
{
    const auto steps = static_cast<std::int32_t>(outcome.steps);
    return "won in " + std::to_string(steps) + " steps (" + RunTime::text(steps) + ")";
}
