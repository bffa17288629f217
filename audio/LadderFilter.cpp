/*
 * Zeroes the filter's memory and rederives its coefficients, keeping cutoff and resonance.
 */
#include "audio/LadderFilter.h"

LadderFilter::LadderFilter()
    : cutoff(440.0), resonance(0.9), sampleRate(44100.0), stages(), r(0), p(0), k(0)
{
    reset();
}

void LadderFilter::reset()
{
    ladder_math::clear<ScalarOps>(stages, true);
    computeCoefficients();
}
