#pragma once

#include "app/TickSource.h"

#include <cstdint>
#include <vector>

// A clock that moves only when told: by the waits it is asked for (each
// overshooting by `oversleep`, as a real sleep does) and by the test.
class FakeTickSource : public TickSource {
  public:
    explicit FakeTickSource(std::uint64_t start, std::uint64_t oversleep = 0)
        : now(start), oversleep(oversleep)
    {
    }
    std::uint64_t microseconds() override { return now; }
    void sleep(std::uint64_t microseconds) override
    {
        sleeps.push_back(microseconds);
        now += microseconds + oversleep;
    }

    std::uint64_t now;
    std::uint64_t oversleep;
    std::vector<std::uint64_t> sleeps;
};
