#pragma once

#include "audio/NumberOps.h"

// tanh for the voices' drive stage, within 2e-7 of the exact value (about
// -135 dB, far below the 16-bit output step) and several times faster than
// the C library's tanhf, which dominated the cost of a voice. Written once
// for one number (Ops = ScalarOps) and for lanes of numbers (the lanes' own
// Ops): both give the same bits.
namespace drive_tanh {

constexpr float roundingMagic = 12582912.0f; // 1.5 x 2^23: adding it rounds to an integer
constexpr float log2e = 1.44269504f;
constexpr float ln2High = 0.693359375f;
constexpr float ln2Low = -2.12194440e-4f;
constexpr float limit = 9.0f;      // tanh is 1 in single precision beyond this
constexpr float smallX = 0.03125f; // below this the series is exact enough

template <class F> [[gnu::always_inline]] inline F series(F x)
{
    const F x2 = x * x;
    return x * (1.0f + x2 * (-0.33333334f + x2 * (0.13333334f + x2 * -0.053968254f)));
}

// 1 - 2 / (e^2x + 1), e^2x as 2^k times a polynomial on the remainder; for
// |x| <= limit.
template <class Ops, class F> [[gnu::always_inline]] inline F fromExp(F x)
{
    const F twice = 2.0f * x;
    const F kf = (twice * log2e + roundingMagic) - roundingMagic;
    const F r = (twice - kf * ln2High) - kf * ln2Low;
    const F p =
        1.0f +
        r * (1.0f + r * (0.5f + r * (0.16666667f +
                                     r * (0.041666668f + r * (0.008333334f + r * 0.0013888889f)))));
    const F e = p * Ops::powerOfTwo(kf);
    return 1.0f - 2.0f / (e + 1.0f);
}

template <class Ops, class F> [[gnu::always_inline]] inline F tanh(F x)
{
    const F magnitude = Ops::magnitude(x);
    const auto small = magnitude < smallX;
    // Nearly always every lane is inside the polynomial's range.
    if (!Ops::any(!(magnitude <= limit))) {
        F result = fromExp<Ops>(x);
        if (Ops::any(small)) result = small ? series(x) : result;
        return result;
    }
    // Lanes outside the range take other results below; keep their
    // exponent finite all the same.
    F inside = x > limit ? F{} + limit : x;
    inside = inside < -limit ? F{} - limit : inside;
    inside = x != x ? F{} : inside;
    F result = small ? series(x) : fromExp<Ops>(inside);
    result = x > limit ? F{} + 1.0f : result;
    result = x < -limit ? F{} - 1.0f : result;
    return x != x ? x : result;
}

} // namespace drive_tanh

inline float driveTanh(float x)
{
    return drive_tanh::tanh<ScalarOps>(x);
}
