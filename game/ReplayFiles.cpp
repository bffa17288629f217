/*
 * Names the two replay files kept in the best-time file's folder and moves replays between disk
 * and memory. load() reports failure through `problem` with a null replay, save() through false
 * and a message line.
 */
#include "game/ReplayFiles.h"

#include "game/MapHash.h"
#include "game/ReplayReader.h"
#include "game/ReplayWriter.h"
#include "platform/BestTime.h"
#include "platform/BoundedFile.h"
#include "platform/FileSystem.h"

#include <cerrno>

namespace {
std::string besideBestTime(const char* name)
{
    const std::string bestTime = BestTime::filePath();
    const std::size_t slash = bestTime.rfind('/');
    // Without a slash there is no folder to share, so the name is empty; otherwise "/a/b" gives
    // "/a/" plus the name.
    if (slash == std::string::npos) return std::string();
    return bestTime.substr(0, slash + 1) + name;
}
} // namespace

std::string ReplayFiles::lastRunPath()
{
    return besideBestTime("last-run.replay");
}

std::string ReplayFiles::bestRunPath()
{
    return besideBestTime("best-run.replay");
}

ReplayFiles::Loaded ReplayFiles::load(const std::string& path, const LevelMap& map)
{
    Loaded loaded;
    const BoundedFile file = BoundedFile::read(path, sizeLimit);
    if (!file.wasRead()) {
        // A refusal is not counted as missing, so callers can tell an absent file from a bad one.
        loaded.missing = !file.wasRefused() && isNotFoundError(pathStatus(path).error);
        loaded.problem = "not read: " + file.reason;
        return loaded;
    }
    ReplayReader::Result read = ReplayReader::read(file.contents, MapHash::of(map));
    if (!read.replay) {
        loaded.problem = read.problem;
        return loaded;
    }
    loaded.replay = std::make_shared<const Replay>(std::move(*read.replay));
    return loaded;
}

bool ReplayFiles::save(const std::string& path, const Replay& replay, std::ostream& messages)
{
    const std::size_t slash = path.rfind('/');
    // A bare name or a file directly under the root has no folder to make.
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash))) {
        messages << "Could not create the folder for " << path << std::endl;
        return false;
    }
    if (!writeFileWhole(path, ReplayWriter::text(replay))) {
        messages << "Could not write " << path << ": " << systemErrorText(errno) << std::endl;
        return false;
    }
    return true;
}
