/*
 * Keeps one frame count in a small text file. filePath() works out the place from the environment,
 * and read() and write() take whatever path they are given. What write() puts down, digits and a
 * newline, is what read() insists on, so a file cut short before the newline counts as no record.
 */
#include "platform/BestTime.h"

#include "platform/BoundedFile.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/UserFolders.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <unistd.h>

std::string BestTime::filePath()
{
    const std::string data = environmentValue("XDG_DATA_HOME");
    std::string folder;
    // A relative value is passed over, as it would make the place depend on the working directory.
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
    // A 32-bit number needs at most ten digits, so 64 bytes are ample and a larger file is refused
    // unread.
    BoundedFile file = BoundedFile::read(path, 64);
    if (!file.wasRead()) return std::nullopt;
    const std::string& text = file.contents;
    const std::size_t end = text.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::int32_t frames = 0;
    const char* first = text.data();
    const char* last = text.data() + end;
    // Lets a line ending in "\r\n" pass, since the number must reach exactly to the end of the
    // line.
    if (last > first && last[-1] == '\r') --last;
    const auto [stop, error] = std::from_chars(first, last, frames);
    // "12x" fails because parsing stops before the end, an overflowing number sets the error, and
    // "0" or "-5" fails the last test.
    if (error != std::errc() || stop != last || first == last || frames <= 0) return std::nullopt;
    return frames;
}

bool BestTime::write(const std::string& path, std::int32_t frames, std::ostream& messages)
{
    const std::size_t slash = path.rfind('/');
    // A bare name, or a file directly under "/", has no folder to create.
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash))) {
        messages << "Could not create the folder for " << path << std::endl;
        return false;
    }
    // The process number keeps two running copies from writing to the same temporary file.
    const std::string temporary = path + ".new-" + std::to_string(getpid());
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr) {
        messages << "Could not write " << temporary << ": " << systemErrorText(errno) << std::endl;
        return false;
    }
    const bool written = std::fprintf(file, "%d\n", int(frames)) > 0;
    // The bytes must be on the disk before the rename, or a crash could leave the final name on an
    // empty file.
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        messages << "Could not write " << path << ": " << systemErrorText(errno) << std::endl;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
