#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// What the voice's arithmetic (audio/VoiceArithmetic.h, audio/DriveTanh.h)
// needs beyond + - * / and comparisons, for one number at a time. The
// side-by-side lanes bring the same operations for vectors of numbers, so
// one text of the arithmetic serves both and rounds alike.
struct ScalarOps {
    // Whether a condition holds in any lane; one number is one lane.
    static bool any(bool condition) { return condition; }
    static float magnitude(float x) { return std::fabs(x); }
    // 2^k for a float holding a whole number k in -126..127.
    static float powerOfTwo(float k)
    {
        const std::uint32_t bits = static_cast<std::uint32_t>(static_cast<int>(k) + 127) << 23;
        float scale;
        std::memcpy(&scale, &bits, sizeof scale);
        return scale;
    }
};
