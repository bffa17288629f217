/*
 * Turns two command-line options into an action. verify() plays a replay through ReplayCheck and
 * gives an exit status; firstState() gives a factory for the state to begin in, the default one or
 * a GamePlay fed by a replay. Both find their file with filePass() and load it against the level's
 * map, so a bad file is told before a state is made.
 */
#include "game/ReplayCommand.h"

#include "game/GamePlay.h"
#include "game/GameStateRegistry.h"
#include "game/LevelMap.h"
#include "game/PlayRules.h"
#include "game/ReplayCheck.h"
#include "game/ReplayFiles.h"

#include <algorithm>

namespace {
using Arguments = std::vector<std::string>;

struct FileOption {
    bool given = false;
    std::string file;
};

FileOption filePass(const Arguments& arguments, const char* name)
{
    FileOption option;
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) return option;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != name) continue;
        option.given = true;
        if (i + 1 >= arguments.size()) break;
        // Stepping past the file keeps it from being read as an option itself, and a later pair
        // overwrites: "--verify a --verify b" leaves b.
        option.file = arguments[++i];
    }
    return option;
}
} // namespace

std::optional<int> ReplayCommand::verify(const Arguments& arguments, std::ostream& out)
{
    const FileOption option = filePass(arguments, "--verify");
    if (!option.given) return std::nullopt;
    if (option.file.empty()) {
        out << "--verify: no replay file given" << std::endl;
        return 2;
    }
    return verifyFile(option.file, LevelMap(PlayRules::levelFile()), out);
}

int ReplayCommand::verifyFile(const std::string& path, const LevelMap& map, std::ostream& out)
{
    const ReplayFiles::Loaded loaded = ReplayFiles::load(path, map);
    if (!loaded.replay) {
        out << path << ": " << loaded.problem << std::endl;
        return 2;
    }
    const ReplayCheck::Outcome outcome = ReplayCheck::play(loaded.replay, map);
    const std::string problem = ReplayCheck::problem(*loaded.replay, outcome);
    if (!problem.empty()) {
        out << path << ": " << problem << std::endl;
        return 1;
    }
    out << ReplayCheck::verdict(outcome) << std::endl;
    return 0;
}

std::optional<ReplayCommand::FirstState> ReplayCommand::firstState(const Arguments& arguments,
                                                                   std::ostream& out)
{
    const FileOption option = filePass(arguments, "--replay");
    if (!option.given) return FirstState(GameStateRegistry::firstState);
    if (option.file.empty()) {
        out << "--replay: no replay file given" << std::endl;
        return std::nullopt;
    }
    const LevelMap map(PlayRules::levelFile());
    const ReplayFiles::Loaded loaded = ReplayFiles::load(option.file, map);
    if (!loaded.replay) {
        out << option.file << ": " << loaded.problem << std::endl;
        return std::nullopt;
    }
    const std::shared_ptr<const Replay> replay = loaded.replay;
    // The lambda holds its own share of the replay, as it can be called after this function has
    // returned and `loaded` is gone. The map is not handed on: it served to check the replay, and
    // the play state gets the level's path.
    return FirstState([replay](StateOwner* owner, FirstFrameLoads&) -> std::unique_ptr<GameState> {
        return std::make_unique<GamePlay>(
            owner,
            GamePlay::Setup{PlayRules::levelFile(), ReplayFiles::bestRunPath(), replay, false});
    });
}
