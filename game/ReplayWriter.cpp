/*
 * Builds the text form of a replay: header lines, a note giving the run's time, then one line per
 * stretch. text() appends to a single string in file order and asks actionLetters() for the
 * letters of each stretch.
 */
#include "game/ReplayWriter.h"

#include "game/MapHash.h"
#include "game/RunTime.h"

namespace {
// Indexed by position in StepActions::keys, so reordering either one changes which key a letter
// stands for.
constexpr char keyLetters[4] = {'U', 'L', 'R', 'D'};
} // namespace

std::string ReplayWriter::actionLetters(const StepActions& actions)
{
    std::string letters;
    const auto add = [&](char letter) {
        if (!letters.empty()) letters += ' ';
        letters += letter;
    };
    for (std::size_t key = 0; key < actions.keys.size(); ++key)
        if (actions.keys[key]) add(keyLetters[key]);
    if (actions.jump) add('J');
    return letters;
}

std::string ReplayWriter::text(const Replay& replay)
{
    std::string text = "zarnovel-replay " + std::to_string(Replay::formatVersion) + "\n";
    text += "game " + replay.gameVersion + "\n";
    text += "level " + MapHash::text(replay.levelHash) + "\n";
    text += "step-ms " + std::to_string(Replay::stepMilliseconds) + "\n";
    text += "steps " + std::to_string(replay.stepsToWin) + "\n";
    text += "# " + RunTime::text(replay.stepsToWin) +
            " to the warp. Each line below: a count of "
            "steps and the actions\n"
            "# held in them (L left, R right, U up, D down, J jump asked for).\n";
    for (const Replay::Stretch& stretch : replay.stretches) {
        text += std::to_string(stretch.steps);
        const std::string letters = actionLetters(stretch.actions);
        // A stretch with nothing held is the bare count with no trailing space: 12 steps of right
        // and jump give "12 R J", 12 idle ones "12".
        if (!letters.empty()) text += ' ' + letters;
        text += '\n';
    }
    return text;
}
