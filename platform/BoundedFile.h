#pragma once

#include <cstddef>
#include <string>

// Reads a data file whole, but only a regular file of at most a given size.
// The file is opened without blocking, so a FIFO or a device cannot stall
// the check; a folder, a FIFO or a device is refused before any read, and so
// is a file larger than the cap (its size is taken before reading, and no
// more than the cap is ever read).
class BoundedFile {
  public:
    enum class Outcome {
        Read,    // `contents` holds the whole file
        Missing, // it could not be opened (absent, no permission, ...)
        Refused, // it opened but is not a regular file, or is too large
    };

    // Far above any real patch, pitch or settings file.
    static constexpr std::size_t textLimit = std::size_t(1) << 20;
    // Far above any real level or font image.
    static constexpr std::size_t imageLimit = std::size_t(64) << 20;

    static BoundedFile read(const std::string& path, std::size_t limit);

    Outcome outcome = Outcome::Missing;
    std::string contents;
    // Why it was refused or missing, e.g. "it is a FIFO, not a regular file".
    std::string reason;

    bool wasRead() const { return outcome == Outcome::Read; }
    bool wasRefused() const { return outcome == Outcome::Refused; }
};
