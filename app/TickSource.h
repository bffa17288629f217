#pragma once

#include <cstdint>

// Milliseconds since the window layer started, and a way to wait.
class TickSource {
  public:
    virtual ~TickSource() = default;
    virtual std::uint32_t ticks() = 0;
    virtual void delay(std::uint32_t milliseconds) = 0;
};
