#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// tanh for the voices' drive stage, within 2e-7 of the exact value (about
// -135 dB, far below the 16-bit output step) and several times faster than
// the C library's tanhf, which dominated the cost of a voice.
namespace drive_tanh {

constexpr float roundingMagic = 12582912.0f; // 1.5 x 2^23: adding it rounds to an integer
constexpr float log2e = 1.44269504f;
constexpr float ln2High = 0.693359375f;
constexpr float ln2Low = -2.12194440e-4f;
constexpr float limit = 9.0f;      // tanh is 1 in single precision beyond this
constexpr float smallX = 0.03125f; // below this the series is exact enough

// e^x for |x| <= 18: 2^k times a polynomial on the remainder.
inline float exp(float x)
{
    const float kf = (x * log2e + roundingMagic) - roundingMagic;
    const float r = (x - kf * ln2High) - kf * ln2Low;
    const float p =
        1.0f +
        r * (1.0f + r * (0.5f + r * (0.16666667f +
                                     r * (0.041666668f + r * (0.008333334f + r * 0.0013888889f)))));
    const std::uint32_t bits = static_cast<std::uint32_t>(static_cast<int>(kf) + 127) << 23;
    float scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return p * scale;
}

inline float series(float x)
{
    const float x2 = x * x;
    return x * (1.0f + x2 * (-0.33333334f + x2 * (0.13333334f + x2 * -0.053968254f)));
}

inline float fromExp(float x)
{
    const float e = exp(2.0f * x);
    return 1.0f - 2.0f / (e + 1.0f);
}

} // namespace drive_tanh

inline float driveTanh(float x)
{
    if (x != x) return x;
    if (x > drive_tanh::limit) return 1.0f;
    if (x < -drive_tanh::limit) return -1.0f;
    if (std::fabs(x) < drive_tanh::smallX) return drive_tanh::series(x);
    return drive_tanh::fromExp(x);
}
