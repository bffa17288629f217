#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// What the voice's arithmetic and its frames (audio/VoiceArithmetic.h,
// audio/VoiceFrame.h, audio/DriveTanh.h) and the filter's step
// (audio/LadderFilter.h) need beyond + - * / and comparisons, for one number
// at a time. The side-by-side lanes bring the same operations for vectors of
// numbers, so one text serves both and rounds alike.
struct ScalarOps {
    // Whether a condition holds in any lane; one number is one lane.
    static bool any(bool condition) { return condition; }
    static bool all(bool condition) { return condition; }
    // A condition as a mask of lanes; one number's is the condition.
    static bool mask(bool condition) { return condition; }
    static bool notFinite(double x) { return !std::isfinite(x); }
    static float magnitude(float x) { return std::fabs(x); }
    static int truncate(float x) { return static_cast<int>(x); }
    static float toFloat(int n) { return static_cast<float>(n); }
    // f(a, b) lane by lane.
    template <class Function> static float eachLane(float a, float b, Function f)
    {
        return f(a, b);
    }
    // 2^k for a float holding a whole number k in -126..127.
    static float powerOfTwo(float k)
    {
        const std::uint32_t bits = static_cast<std::uint32_t>(static_cast<int>(k) + 127) << 23;
        float scale;
        std::memcpy(&scale, &bits, sizeof scale);
        return scale;
    }
};
