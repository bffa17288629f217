#pragma once

#include <cstdint>
#include <string>

// The multisampling levels a window is tried with when its video mode is
// refused: the requested count, then each lower level the options know (6, 4,
// 2), then none. Many drivers offer 2, 4 and 8 but not 6.
struct AntialiasFallback {
    // The next count to try after `samples` failed; 0 means no multisampling,
    // and after 0 there is nothing left to try (the result is negative).
    static std::int32_t next(std::int32_t samples);
    // The line printed before trying `samples`.
    static std::string message(std::int32_t samples);
};
