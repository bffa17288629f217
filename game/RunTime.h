#pragma once

#include <cstdint>
#include <string>

// The run's time: the steps from the first step of play to the win, each
// 15 ms of wall time, so the same inputs give the same time on any machine.
class RunTime {
  public:
    static constexpr std::int32_t stepMilliseconds = 15;

    // "m:ss.mmm" of the steps, into `text` (which keeps its storage, so a
    // step allocates nothing).
    static void format(std::int32_t steps, std::string& text);
    static std::string text(std::int32_t steps);
};
