#pragma once

#include <cstdint>

// A monotonic clock in microseconds (it may start anywhere and wrap), and a
// way to wait.
class TickSource {
  public:
    virtual ~TickSource() = default;
    virtual std::uint64_t microseconds() = 0;
    virtual void sleep(std::uint64_t microseconds) = 0;
};
