/*
 * Finds, reads and writes the one-line file that holds the best step count. filePath() chooses the
 * location, and the caller passes it to read() and write(). read() turns every failure into "no
 * best time", while write() reports its failures on the stream.
 */
#include "platform/BestTime.h"

#include "platform/BoundedFile.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/UserFolders.h"

#include <cerrno>
#include <charconv>

std::string BestTime::filePath()
{
    const std::string data = environmentValue("XDG_DATA_HOME");
    std::string folder;
    if (!data.empty() && data.front() == '/')
        folder = data;
    else if (!homeFolder().empty())
        folder = homeFolder() + "/.local/share";
    else
        return std::string();
    return folder + "/zarnovel/best-time";
}

std::optional<std::int32_t> BestTime::read(const std::string& path)
{
    BoundedFile file = BoundedFile::read(path, 64);
    if (!file.wasRead()) return std::nullopt;
    const std::string& text = file.contents;
    const std::size_t end = text.find('\n');
    // A line without its newline may have been cut short: "12" left from "1200" would otherwise
    // pass for a much faster run.
    if (end == std::string::npos) return std::nullopt;
    std::int32_t steps = 0;
    const char* first = text.data();
    const char* last = text.data() + end;
    // Drops the carriage return of a CRLF line end, which would otherwise fail the whole-line
    // check below.
    if (last > first && last[-1] == '\r') --last;
    const auto [stop, error] = std::from_chars(first, last, steps);
    // The number must fill the line: "1200" is taken, while "1200 x", "-5", "0", an empty line or
    // a value past 32 bits gives nothing.
    if (error != std::errc() || stop != last || first == last || steps <= 0) return std::nullopt;
    return steps;
}

bool BestTime::write(const std::string& path, std::int32_t steps, std::ostream& messages)
{
    const std::size_t slash = path.rfind('/');
    // A bare file name, or one directly under the root, has no folder to create.
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash))) {
        messages << "Could not create the folder for " << path << std::endl;
        return false;
    }
    if (!writeFileWhole(path, std::to_string(steps) + "\n")) {
        messages << "Could not write " << path << ": " << systemErrorText(errno) << std::endl;
        return false;
    }
    return true;
}
