#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The run's time: the frames from the first frame of play to the win,
// shown in seconds at the game's designed pace, so the same inputs give the
// same time on any machine. The play state leaves its run here for the
// epilogue.
class RunTime {
  public:
    static constexpr std::int32_t frameMilliseconds = 15;

    // "m:ss.mmm" of the frames at the designed pace, into `text` (which
    // keeps its storage, so a frame allocates nothing).
    static void format(std::int32_t frames, std::string& text);
    static std::string text(std::int32_t frames);

    // The play state, at the win.
    static void finish(std::int32_t frames);
    // The run finished last, once: nothing after it was taken.
    static std::optional<std::int32_t> takeFinished();
};
