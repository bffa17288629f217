#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class FirstFrameLoads;
class GameState;
class LevelMap;
class StateOwner;

// The replay options of the command line. "--verify FILE" plays a replay
// through the movement and the play state's rules alone, with no window, no
// sound and no display, and tells how it went; "--replay FILE" plays one in
// the window from the level's first step. Each is looked for in a pass of its
// own, the next argument is its file and a later one wins, as with the other
// options; with "--help" anywhere neither applies.
class ReplayCommand {
  public:
    using FirstState = std::function<std::unique_ptr<GameState>(StateOwner*, FirstFrameLoads&)>;

    // The program's exit status once "--verify" has told on `out` "won in
    // 412 steps (0:06.180)" (0) or why not: a file that cannot be read as
    // a replay of this game's level (2), a run that does not win in the
    // steps its header says (1). Nothing without the option.
    static std::optional<int> verify(const std::vector<std::string>& arguments, std::ostream& out);
    // The same for one file, against the given level: "won in ..." or the
    // file's name and the reason.
    static int verifyFile(const std::string& path, const LevelMap& map, std::ostream& out);
    // The state the game starts in: the title screen, or the replay
    // "--replay" names. Nothing, after a line on `out` saying why, when
    // that file cannot be played.
    static std::optional<FirstState> firstState(const std::vector<std::string>& arguments,
                                                std::ostream& out);
};
