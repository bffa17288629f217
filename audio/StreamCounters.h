#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <iostream>

// What the stream's callback met, counted on the audio library's thread with
// relaxed atomics (no lock, no allocation) and read by the main thread.
class StreamCounters {
  public:
    StreamCounters();
    // Before the stream starts, on the thread that starts it.
    void restart();
    // On the callback thread, once per buffer.
    void count(unsigned long frames, bool underflow);

    unsigned long callbacks() const { return callbackCount.load(std::memory_order_relaxed); }
    unsigned long underflows() const { return underflowCount.load(std::memory_order_relaxed); }
    // The thread of the callbacks since the restart (a pthread_t); 0 before
    // the first.
    std::uint64_t callbackThreadId() const
    {
        return callbackThread.load(std::memory_order_relaxed);
    }
    // True when the stream has not called back for a while although it was
    // started well before: its server or device went away.
    bool stalled() const;
    // True when the stream has not called back for that long (nor since it
    // was started).
    bool quietFor(std::chrono::milliseconds time) const;
    // One line: callbacks, their sizes, underflows, the callback thread's
    // processor time since the start, the output latency given.
    void report(std::ostream& out, double outputLatency) const;

  private:
    std::atomic<unsigned long> callbackCount;
    std::atomic<unsigned long> smallest;
    std::atomic<unsigned long> largest;
    std::atomic<unsigned long> underflowCount;
    std::atomic<std::int64_t> lastCallback; // steady clock, nanoseconds
    std::atomic<std::uint64_t> callbackThread;
    std::atomic<std::int64_t> started;
};
