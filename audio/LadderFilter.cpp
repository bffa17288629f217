#include "LadderFilter.h"

#include <cmath>

LadderFilter::LadderFilter()
    : cutoff(440.0), resonance(0.9), sampleRate(44100.0), y1(0), y2(0), y3(0), y4(0), oldX(0),
      oldY1(0), oldY2(0), oldY3(0), x(0), r(0), p(0), k(0)
{
    reset();
}

void LadderFilter::set(double cutoffHz, double newResonance)
{
    const double clamped = cutoffHz < 50.0 ? 50.0 : cutoffHz;
    // The coefficients depend on nothing else: skip the divisions while the
    // envelope holds the cutoff still.
    if (clamped == cutoff && newResonance == resonance) return;
    cutoff = clamped;
    resonance = newResonance;
    computeCoefficients();
}

void LadderFilter::reset()
{
    clear();
    computeCoefficients();
}

void LadderFilter::computeCoefficients()
{
    const double f = 2.0 * cutoff / sampleRate;
    p = f * (1.8 - 0.8 * f);
    k = 2.0 * p - 1.0;
    const double t = (1.0 - p) * 1.386249;
    const double t2 = 12.0 + t * t;
    r = resonance * (t2 + 6.0 * t) / (t2 - 6.0 * t);
}

void LadderFilter::clear()
{
    y1 = y2 = y3 = y4 = 0.0;
    oldX = oldY1 = oldY2 = oldY3 = 0.0;
}

float LadderFilter::process(float input)
{
    x = static_cast<double>(input) - r * y4;
    if (x == -HUGE_VAL) clear();
    y1 = x * p + oldX * p - k * y1;
    y2 = y1 * p + oldY1 * p - k * y2;
    y3 = y2 * p + oldY2 * p - k * y3;
    y4 = y3 * p + oldY3 * p - k * y4;
    if (std::isnan(y4)) clear();
    y4 = y4 - (y4 * y4 * y4) / 6.0;
    if (std::isinf(y4)) clear();
    oldX = x;
    oldY1 = y1;
    oldY2 = y2;
    oldY3 = y3;
    return static_cast<float>(y4);
}
