#pragma once

#include <atomic>
#include <cstdint>

// The process-wide pseudo-random source: a counter passed through an integer
// hash. Safe to draw from any thread; every draw takes its own counter value.
class RandomSource {
  public:
    static RandomSource& instance();

    float nextUnit();   // in (0, 1]
    int nextInt(int n); // 0 .. n - 1; 0 for n = 0

    // For tests only: the value the next draw increments.
    void setCounter(std::uint32_t value) { counter.store(value); }
    std::uint32_t currentCounter() const { return counter.load(); }

  private:
    RandomSource();
    std::atomic<std::uint32_t> counter;
};
