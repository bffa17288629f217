#pragma once

#include "audio/DriveTanh.h"
#include "audio/EnvelopeCurve.h"

#include <cmath>

// The voice's arithmetic per frame, written once for one voice (F = float,
// Ops = ScalarOps) and for voices side by side (F a vector of floats, Ops
// the lanes' own): the same operations in the same order, so every path
// gives the same samples.
namespace voice_arithmetic {

#define VOICE_INLINE [[gnu::always_inline]] inline

// Attack up to `attack`, hold until `releaseStart`, then fall over `release`
// seconds. A release of no length has already fallen to 0 (the curve would
// divide by zero there). Only the sections some lane is in cost divisions.
template <class Ops, class F>
VOICE_INLINE F envelope(F t, F attack, F releaseStart, F release, F attackShape, F releaseShape)
{
    const auto inAttack = t < attack;
    const auto inHold = t < releaseStart;
    F level = F{} + 1.0f;
    if (Ops::any(!inHold)) {
        const F falling =
            release > 0.0f
                ? 1.0f - envelope_curve::shape((t - releaseStart) / release, releaseShape)
                : F{};
        level = inHold ? level : falling;
    }
    if (Ops::any(inAttack))
        level = inAttack ? envelope_curve::shape(t / attack, attackShape) : level;
    return level;
}

// Linear interpolation between a table's value at n and at n + 1.
template <class F> VOICE_INLINE F interpolate(F fraction, F here, F there)
{
    return fraction * there + (1.0f - fraction) * here;
}

// The main oscillator: sawtooth crossfaded into square.
template <class F> VOICE_INLINE F waveMix(F waveAmount, F saw, F square)
{
    return (1.0f - waveAmount) * saw + waveAmount * square;
}

// The detuned sawtooth added on top.
template <class F> VOICE_INLINE F withDetuned(F osc, F saw2, F detunedAmount)
{
    return saw2 * detunedAmount + osc;
}

// The filter's cutoff in Hz from its envelope e and the base cutoff: a
// positive envelope opens it toward 11075 Hz, a negative one closes it
// toward 50 Hz.
template <class F> VOICE_INLINE F cutoffHz(F e, F base)
{
    return e < 0.0f ? (e * base + base) + 50.0f : (e * (11025.0f - base) + base) + 50.0f;
}

// The frame's output from the filter's output y and the amplitude a.
template <class Ops, class F> VOICE_INLINE F output(F distGain, F y, F a)
{
    return drive_tanh::tanh<Ops>(distGain * y) * a * 0.5f;
}

// One period is `length` table samples. The common case needs one
// subtraction; a frequency beyond the sample rate, a negative or a
// non-finite one must still leave the phase inside the table.
VOICE_INLINE float advancePhase(float phase, float increment, float length)
{
    phase += increment;
    if (phase >= length) phase -= length;
    if (phase >= 0.0f && phase < length) return phase;
    if (!std::isfinite(phase)) return 0.0f;
    phase = std::fmod(phase, length);
    if (phase < 0.0f) phase += length;
    return phase < length ? phase : 0.0f;
}

#undef VOICE_INLINE

} // namespace voice_arithmetic
