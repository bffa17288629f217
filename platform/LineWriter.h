#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>

// A stream buffer that hands whole lines to a thread of its own, which writes
// them to a file descriptor in order. Taking a line never waits: when the
// reader of a pipe stops reading, the lines that no longer fit the bounded
// queue are dropped, and when the reader has gone they are all dropped, so
// output can never stall or end the game. Each thread's text is collected
// on its own, so lines of two threads do not mix.
class LineWriter : public std::streambuf {
  public:
    LineWriter(int descriptor, std::size_t capacityBytes);
    // Does not wait for a write that the reader holds up; the thread ends
    // after it.
    ~LineWriter() override;
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Waits until every line taken so far is written, giving up once
    // `patience` has passed without a byte written. True when all were.
    bool drain(std::chrono::milliseconds patience);
    // Lines left out because the queue was full or the reader had gone.
    std::size_t droppedLines() const;

    // From now on std::cout writes through one, to descriptor 1. It lives
    // until the process ends.
    static void installOnStandardOutput();
    // drain() of that one, when it is installed: before the process ends.
    static void drainStandardOutput();

    static constexpr std::size_t standardCapacity = std::size_t(256) << 10;
    static constexpr std::chrono::milliseconds exitPatience{500};

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    struct Shared;
    void take(const char* text, std::size_t count);
    void queue(std::string line);
    std::shared_ptr<Shared> shared;
};
