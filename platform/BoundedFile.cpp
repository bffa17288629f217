/*
 * Opens first and judges afterwards: the type and size come from the open descriptor, and only a
 * regular file within the limit goes on to the read loop. Each failure returns a fresh object with
 * a reason, so partly read contents never reach the caller.
 */
#include "platform/BoundedFile.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

BoundedFile refused(std::string reason)
{
    BoundedFile file;
    file.outcome = BoundedFile::Outcome::Refused;
    file.reason = std::move(reason);
    return file;
}

std::string tooLarge(std::size_t limit)
{
    return "it is larger than " + std::to_string(limit) + " bytes";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

BoundedFile BoundedFile::read(const std::string& path, std::size_t limit)
{
    // O_NOCTTY keeps a terminal opened by mistake from becoming the controlling one, and O_CLOEXEC
    // keeps the descriptor out of programs started later.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        BoundedFile missing;
        missing.reason = systemErrorText(errno);
        return missing;
    }
    struct stat info;
    // Asking the descriptor and not the path means the file checked is the file read, even if the
    // name is replaced meanwhile.
    if (::fstat(file.fd, &info) != 0) return refused(systemErrorText(errno));
    if (!S_ISREG(info.st_mode)) {
        const std::string kind = kindOf(info.st_mode);
        return refused("it is " + kind + ", not a regular file");
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit)
        return refused(tooLarge(limit));

    BoundedFile result;
    // One byte more than the file says it holds tells a file that grew, or
    // one (as under /proc) whose size says nothing.
    std::string& data = result.contents;
    data.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == data.size()) {
            // The buffer may grow to limit + 1 bytes, and filling that proves the file too large.
            // With limit 64 and a stated size of 0 it grows 1, 2, 4 up to 64, then 65; a 64-byte
            // file leaves the last byte free and is accepted.
            if (data.size() > limit) return refused(tooLarge(limit));
            data.resize(std::min(data.size() * 2, limit + 1));
        }
        const ssize_t got = ::read(file.fd, data.data() + filled, data.size() - filled);
        if (got < 0) {
            // A signal interrupted the read before any byte came, so it is simply tried again.
            if (errno == EINTR) continue;
            return refused(systemErrorText(errno));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    // Drops the spare bytes, so the contents are exactly as long as what was read.
    data.resize(filled);
    result.outcome = Outcome::Read;
    return result;
}
