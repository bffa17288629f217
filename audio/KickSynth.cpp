#include "audio/KickSynth.h"

#include "audio/EnvelopeCurve.h"

#include <cmath>

namespace {

// 2 sin(pi f / 44100): the coefficient of a sine oscillator at f Hz.
float sineCoefficient(double angle)
{
    return 2.0f * static_cast<float>(std::sin(angle));
}

const float pi = 3.14159265358979f;

} // namespace

KickSynth::KickSynth()
    : Drum(0.00018140589f), startCoef{sineCoefficient(0.01046003494411707),   // 146.83 Hz
                                      sineCoefficient(0.007836172357201576)}, // 110 Hz
      endCoef(sineCoefficient(0.0035618965048342943))                         // 50 Hz
{
    coef = startCoef[0];
}

void KickSynth::start(bool accent)
{
    env = 1.0f;
    x = 1.0f;
    y = 0.0f;
    accentIndex = accent ? 1 : 0;
    coef = startCoef[accentIndex];
}

float KickSynth::sample()
{
    x = x - coef * y;
    y = x * coef + y;
    // tanh in double, then rounded: the C library's single-precision
    // tanh rounds differently on different processors.
    const float s = static_cast<float>(std::tanh(static_cast<double>(y * pi * 0.33f)));
    const float out = envelope_curve::shape(env, envelope_curve::fastStart) * s;
    coef = (1.0f - env) * endCoef + startCoef[accentIndex] * env;
    const float n = std::fabs(x) + std::fabs(y);
    if (n > 1.0f) {
        const float scale = 1.0f / n;
        x *= scale;
        y *= scale;
    }
    return out;
}
