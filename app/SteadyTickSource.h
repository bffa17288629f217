#pragma once

#include "app/TickSource.h"

// The standard library's steady clock: never set back, finer than a
// millisecond, unlike the window layer's millisecond counter.
class SteadyTickSource : public TickSource {
  public:
    std::uint64_t microseconds() override;
    void sleep(std::uint64_t microseconds) override;
};
