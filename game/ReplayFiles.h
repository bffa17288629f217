#pragma once

#include "game/Replay.h"

#include <memory>
#include <ostream>
#include <string>

class LevelMap;

// The replay files of the user's data folder, beside best-time: the last run
// won ("last-run.replay") and the best ("best-run.replay"); and reading and
// writing any replay file.
class ReplayFiles {
  public:
    // Empty when there is no data folder.
    static std::string lastRunPath();
    static std::string bestRunPath();

    struct Loaded {
        std::shared_ptr<const Replay> replay;
        // Why there is none (the reader's problem, or why the file was not
        // read); empty when there is one.
        std::string problem;
        bool missing = false; // no such file: nothing was wrong with it
    };
    // A file larger than any replay is refused before it is read; one played
    // on another map than `map` is refused.
    static Loaded load(const std::string& path, const LevelMap& map);
    // Whole or not at all (a new file renamed over the old one), making the
    // folder; false with a line on `messages` when it fails.
    static bool save(const std::string& path, const Replay& replay, std::ostream& messages);

    // Far above the file of any run up to Replay::maxSteps that a person
    // plays.
    static constexpr std::size_t sizeLimit = std::size_t(1) << 20;
};
