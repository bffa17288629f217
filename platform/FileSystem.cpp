/*
 * Wraps the POSIX file calls so that failures come back as values: a false, an empty string or a
 * stored errno. Nothing is printed here; callers turn an error number into words with
 * systemErrorText().
 */
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PathStatus pathStatus(const std::string& path)
{
    PathStatus status;
    struct stat info;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    if (::stat(path.c_str(), &info) == 0) {
        status.readable = true;
        status.directory = S_ISDIR(info.st_mode);
        status.regular = S_ISREG(info.st_mode);
    } else {
        // errno is kept at once, before another call can overwrite it.
        status.error = errno;
    }
    return status;
}

bool isNotFoundError(int error)
{
    return error == ENOENT;
}

std::string systemErrorText(int error)
{
    char buffer[256];
    // GNU strerror_r may return a static string instead of filling the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return text ? std::string(text) : std::string();
}

bool makeDirectories(const std::string& path)
{
    if (path.empty()) return false;
    // The search starts at 1 to pass over a leading slash. For "/a/b/c" the loop makes "/a" and
    // "/a/b", and the call after it makes the whole path.
    for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string parent = path.substr(0, slash);
        if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // EEXIST is also the answer when a plain file has the name, so the type is checked at the end.
    return pathStatus(path).directory;
}

bool writeFileWhole(const std::string& path, const std::string& bytes)
{
    // Named by the process, so two copies writing at once use two files.
    const std::string fresh = path + ".new" + std::to_string(::getpid());
    const int file = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return false;
    bool ok = true;
    // One write may take only part of the bytes, so the loop goes on from where the last one
    // stopped.
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            ok = false;
        }
    }
    // On the disk before the name moves: a crash then leaves the whole file.
    ok = ::fsync(file) == 0 && ok;
    // The close stands before "&& ok" so that it runs even after a failure and the descriptor is
    // not leaked.
    ok = ::close(file) == 0 && ok;
    ok = ok && ::rename(fresh.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(fresh.c_str());
    return ok;
}

bool listDirectory(const std::string& path, std::vector<std::string>& names)
{
    names.clear();
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return true;
}

std::string executablePath()
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        // readlink cuts a long path without an error, so only a result shorter than the buffer is
        // known to be whole. A path of exactly 256 bytes therefore takes a second round with 512.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2); // possibly cut off: try a bigger buffer
    }
}
