#include "platform/LineWriter.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include <poll.h>
#include <unistd.h>

struct LineWriter::Shared {
    int descriptor = -1;
    std::size_t capacity = 0;
    std::mutex lock;
    std::condition_variable work;
    std::condition_variable progress;
    std::deque<std::string> queue;
    std::size_t queuedBytes = 0;
    bool writing = false; // a line is out of the queue and not yet written
    bool stopping = false;
    bool readerGone = false;
    std::size_t dropped = 0;
    std::uint64_t written = 0; // bytes, to tell a slow reader from a stopped one

    // Blocks in write only on this thread; false once the reader has gone.
    bool writeAll(const std::string& line)
    {
        std::size_t done = 0;
        while (done < line.size()) {
            const ssize_t n = ::write(descriptor, line.data() + done, line.size() - done);
            if (n > 0) {
                done += std::size_t(n);
                const std::lock_guard<std::mutex> hold(lock);
                written += std::uint64_t(n);
                progress.notify_all();
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // A descriptor the caller made non-blocking: wait here instead.
                pollfd out{descriptor, POLLOUT, 0};
                ::poll(&out, 1, 100);
                continue;
            }
            return errno != EPIPE;
        }
        return true;
    }

    void run()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            work.wait(hold, [&] { return stopping || !queue.empty(); });
            if (queue.empty()) return;
            std::string line = std::move(queue.front());
            queue.pop_front();
            queuedBytes -= line.size();
            writing = true;
            hold.unlock();
            const bool reading = writeAll(line);
            hold.lock();
            writing = false;
            if (!reading) {
                readerGone = true;
                dropped += 1 + queue.size();
                queue.clear();
                queuedBytes = 0;
            }
            progress.notify_all();
        }
    }
};

namespace {

// Each thread's unfinished line, and the writer it is for. At the end of the
// thread, and at the process's exit before the streams' last flush, it is
// gone; text after that is passed on at once.
struct Pending {
    const void* owner = nullptr;
    std::string text;
    ~Pending();
};
thread_local Pending pending;
thread_local bool pendingGone = false; // no destructor: readable to the end

Pending::~Pending()
{
    pendingGone = true;
}

LineWriter* standardWriter = nullptr;

} // namespace

LineWriter::LineWriter(int descriptor, std::size_t capacityBytes)
    : shared(std::make_shared<Shared>())
{
    shared->descriptor = descriptor;
    shared->capacity = capacityBytes;
    // The thread holds the shared part, so it may outlive this object while
    // a reader holds up its last write.
    std::thread([state = shared] { state->run(); }).detach();
}

LineWriter::~LineWriter()
{
    sync();
    const std::lock_guard<std::mutex> hold(shared->lock);
    shared->stopping = true;
    shared->work.notify_all();
}

void LineWriter::take(const char* text, std::size_t count)
{
    if (pendingGone) {
        queue(std::string(text, count));
        return;
    }
    if (pending.owner != this) {
        pending.owner = this;
        pending.text.clear();
    }
    for (std::size_t i = 0; i < count; ++i) {
        pending.text.push_back(text[i]);
        if (text[i] == '\n') sync();
    }
}

int LineWriter::sync()
{
    if (pendingGone || pending.owner != this || pending.text.empty()) return 0;
    std::string line;
    line.swap(pending.text);
    queue(std::move(line));
    return 0;
}

void LineWriter::queue(std::string line)
{
    const std::lock_guard<std::mutex> hold(shared->lock);
    if (shared->readerGone || shared->queuedBytes + line.size() > shared->capacity) {
        ++shared->dropped;
        return;
    }
    shared->queuedBytes += line.size();
    shared->queue.push_back(std::move(line));
    shared->work.notify_one();
}

LineWriter::int_type LineWriter::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    take(&ch, 1);
    return c;
}

std::streamsize LineWriter::xsputn(const char* text, std::streamsize count)
{
    if (count > 0) take(text, std::size_t(count));
    return count;
}

bool LineWriter::drain(std::chrono::milliseconds patience)
{
    sync();
    std::unique_lock<std::mutex> hold(shared->lock);
    for (;;) {
        if (shared->queue.empty() && !shared->writing) return true;
        const std::uint64_t before = shared->written;
        const bool moved = shared->progress.wait_for(hold, patience, [&] {
            return shared->written != before || (shared->queue.empty() && !shared->writing);
        });
        if (!moved) return false;
    }
}

std::size_t LineWriter::droppedLines() const
{
    const std::lock_guard<std::mutex> hold(shared->lock);
    return shared->dropped;
}

void LineWriter::installOnStandardOutput()
{
    if (standardWriter) return;
    standardWriter = new LineWriter(STDOUT_FILENO, standardCapacity);
    std::cout.rdbuf(standardWriter);
}

void LineWriter::drainStandardOutput()
{
    if (standardWriter) standardWriter->drain(exitPatience);
}
