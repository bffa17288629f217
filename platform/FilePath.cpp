/*
 * Builds paths as plain text and asks the file system about them afresh at each call, so answers
 * can change between calls. The exception is dataDirectory(), which starts from the executable's
 * folder, tries the places in dataDirectoryBeside() and keeps the first result for the life of the
 * process.
 */
#include "platform/FilePath.h"

#include "platform/FileSystem.h"
#include "platform/UserFolders.h"

#include <iostream>

namespace {
const char separator = '/';
}

FilePath FilePath::child(const std::string& name) const
{
    return FilePath(text + separator + name);
}

bool FilePath::exists() const
{
    // Readable means that the attributes could be read, not that the file may be opened.
    return !text.empty() && pathStatus(text).readable;
}

bool FilePath::isFile() const
{
    if (text.empty()) return false;
    const PathStatus status = pathStatus(text);
    // Anything that is not a folder passes, a device or FIFO included.
    return status.readable && !status.directory;
}

bool FilePath::isDirectory(std::ostream& messages) const
{
    if (text.empty()) return false;
    const PathStatus status = pathStatus(text);
    if (status.readable) return status.directory;
    messages << "FilePath::isDirectory() error: " << systemErrorText(status.error) << '\n';
    return false;
}

std::string FilePath::extension(std::ostream& messages) const
{
    // A folder has no extension, whatever dots its name holds. A path that cannot be examined
    // prints its error, but its extension is still taken from the text.
    if (text.empty() || isDirectory(messages)) return std::string();
    const std::string::size_type dot = text.rfind('.');
    // No dot at all: no extension, so the name never passes for a "txt" file.
    if (dot == std::string::npos) return std::string();
    return text.substr(dot + 1);
}

int FilePath::entryCount(std::ostream& messages) const
{
    if (text.empty() || !isDirectory(messages)) return 0;
    std::vector<std::string> names;
    if (!listDirectory(text, names)) return 0;
    return static_cast<int>(names.size());
}

// Lists the folder again for each call, so an index holds only while the folder stays unchanged. A
// bad index or an unlistable folder gives an empty path.
FilePath FilePath::entry(int index) const
{
    std::vector<std::string> names;
    if (index < 0 || !listDirectory(text, names)) return FilePath();
    if (static_cast<std::size_t>(index) >= names.size()) return FilePath();
    return child(names[static_cast<std::size_t>(index)]);
}

FilePath FilePath::executableDirectory()
{
    const std::string path = executablePath();
    const std::string::size_type slash = path.rfind(separator);
    // Without a slash, as when the executable's path could not be found and is empty, the text is
    // returned as it is.
    if (slash == std::string::npos) return FilePath(path);
    return FilePath(path.substr(0, slash));
}

FilePath FilePath::dataDirectory(std::ostream& messages)
{
    // Only the first call searches and can print; the stream given to later calls goes unused.
    static const FilePath found = dataDirectoryBeside(executableDirectory(), messages);
    return found;
}

FilePath FilePath::dataDirectoryBeside(const FilePath& executableFolder, std::ostream& messages)
{
    // The level folder stands for the data: every screen but the title needs it.
    auto holdsData = [](const FilePath& folder) {
        return pathStatus(folder.child("levels").str()).directory;
    };
    if (holdsData(executableFolder)) return executableFolder;
    // From "/usr/bin" this gives "/usr/bin/../share/games/zarnovel"; the ".." is left for the
    // system to resolve.
    const FilePath installed =
        executableFolder.child("..").child("share").child("games").child("zarnovel");
    if (holdsData(installed)) return installed;
    messages << "FilePath: No game data (levels, synthPatches, pitches, fonts) in "
             << executableFolder.str() << " or in " << installed.str() << '\n';
    return executableFolder;
}

std::vector<FilePath> FilePath::systemFontDirectories()
{
    std::vector<std::string> candidates;
    const std::string home = homeFolder();
    // The user's own folders come before the system's, and the order is kept in the result.
    if (!home.empty()) {
        candidates.push_back(home + "/.local/share/fonts");
        candidates.push_back(home + "/.fonts");
    }
    candidates.push_back("/usr/local/share/fonts");
    candidates.push_back("/usr/share/fonts/truetype");

    std::vector<FilePath> folders;
    for (const std::string& candidate : candidates) {
        // Folders that do not exist are dropped silently, so the list may be empty.
        if (pathStatus(candidate).directory) folders.emplace_back(candidate);
    }
    return folders;
}
