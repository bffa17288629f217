#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

// The best run so far, in steps of 15 ms, kept in a one-line file of the
// user's data folder: "$XDG_DATA_HOME/zarnovel/best-time" ($HOME/.local/share
// when the variable is unset or not absolute).
class BestTime {
  public:
    // Empty when neither variable gives a folder.
    static std::string filePath();
    // The steps in the file: a whole positive number on the first line.
    // Nothing for a missing or damaged file.
    static std::optional<std::int32_t> read(const std::string& path);
    // Writes a temporary file beside it and renames it over the old one, so
    // the file is whole at every moment; creates the folder. False, with a
    // line on `messages`, when that fails.
    static bool write(const std::string& path, std::int32_t steps, std::ostream& messages);
};
