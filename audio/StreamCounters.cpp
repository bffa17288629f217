/*
 * Tallies the buffers a stream asks for and tells from the time of the last one whether the stream
 * has gone quiet. restart() zeroes the tallies and sets the time; count() then moves that time
 * forward with each buffer, and quietFor() measures the silence since. The fields are separate
 * atomics, so a reader may catch one call's figures half updated.
 */
#include "audio/StreamCounters.h"

#include "audio/ThreadParker.h"

#include <chrono>
#include <iomanip>

#ifdef __unix__
#include <pthread.h>
#endif

namespace {

// Steady, so setting the system's clock cannot fake or hide a silence.
std::int64_t nowNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Long enough for any period a server runs at, short enough that a quit
// after the server went away still takes well under a second.
constexpr std::chrono::milliseconds stallTime{300};

} // namespace

StreamCounters::StreamCounters()
    : callbackCount(0), smallest(0), largest(0), underflowCount(0), lastCallback(0),
      callbackThread(0), started(0)
{
}

void StreamCounters::restart()
{
    callbackCount.store(0, std::memory_order_relaxed);
    smallest.store(0, std::memory_order_relaxed);
    largest.store(0, std::memory_order_relaxed);
    underflowCount.store(0, std::memory_order_relaxed);
    // One reading fills both fields, so a stream that never calls back is quiet from its start on.
    const std::int64_t now = nowNanos();
    started.store(now, std::memory_order_relaxed);
    lastCallback.store(now, std::memory_order_relaxed);
    callbackThread.store(0, std::memory_order_relaxed);
}

void StreamCounters::count(unsigned long frames, bool underflow)
{
    // Only this thread writes these while the stream runs.
    const unsigned long calls = callbackCount.load(std::memory_order_relaxed);
    // The first call must store its size whatever it is: smallest starts at 0, and no size is
    // below that.
    if (calls == 0 || frames < smallest.load(std::memory_order_relaxed))
        smallest.store(frames, std::memory_order_relaxed);
    if (frames > largest.load(std::memory_order_relaxed))
        largest.store(frames, std::memory_order_relaxed);
    callbackCount.store(calls + 1, std::memory_order_relaxed);
    if (underflow) underflowCount.fetch_add(1, std::memory_order_relaxed);
    lastCallback.store(nowNanos(), std::memory_order_relaxed);
#ifdef __unix__
    // restart() zeroes the count, so the next stream's first call stores its own thread.
    if (calls == 0)
        callbackThread.store(static_cast<std::uint64_t>(pthread_self()), std::memory_order_relaxed);
#endif
}

bool StreamCounters::stalled() const
{
    return quietFor(stallTime);
}

bool StreamCounters::quietFor(std::chrono::milliseconds time) const
{
    // Compared in nanoseconds: 300 ms is 300000000, and a silence of exactly that is not yet
    // quiet.
    return nowNanos() - lastCallback.load(std::memory_order_relaxed) >
           std::chrono::nanoseconds(time).count();
}

void StreamCounters::report(std::ostream& out, double outputLatency) const
{
    const double seconds =
        static_cast<double>(nowNanos() - started.load(std::memory_order_relaxed)) / 1e9;
    // The thread still runs: the report comes before the stream stops.
    const double cpu = ThreadParker::processorSeconds(callbackThreadId());
    // Before the first callback the thread is 0, so the processor time prints as -1.000.
    out << std::fixed << std::setprecision(4) << "PortAudioDevice: Stream report: " << callbacks()
        << " callbacks of " << smallest.load(std::memory_order_relaxed) << " to "
        << largest.load(std::memory_order_relaxed) << " frames, " << underflows()
        << " underflows, output latency " << outputLatency << " s, callback thread "
        << std::setprecision(3) << cpu << " s of processor time in " << seconds << " s."
        << std::defaultfloat << std::endl;
}
