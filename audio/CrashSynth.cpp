/*
 * Mixes differenced noise with a feedback delay line under one envelope. sample() carries prev,
 * the delay line and writeIndex from call to call, so it must run once per frame, in order.
 */
#include "audio/CrashSynth.h"

#include "audio/EnvelopeCurve.h"
#include "audio/RandomSource.h"

#include <cmath>

CrashSynth::CrashSynth() : Drum(6.802721e-05f), random(RandomSource::instance()) {}

void CrashSynth::start(bool accent)
{
    env = accent ? 1.0f : 1.5f;
    // Also marks the plain hit: sample() compares coef with exactly 0.9f to rescale the envelope,
    // so both literals must change together.
    coef = accent ? 0.999f : 0.9f;
}

float CrashSynth::sample()
{
    using envelope_curve::shape;
    // The plain crash starts at 1.5; its curves still run over 0..1.
    const float level = coef == 0.9f ? env / 1.5f : env;
    const float noise = random.nextUnit();
    const float h = noise - coef * prev;
    prev = noise;

    // One added length brings a negative index back in range only while delay does not exceed
    // delayLength.
    int i0 = static_cast<int>(static_cast<float>(writeIndex) - delay);
    if (i0 < 0) i0 += delayLength;
    int i1 = i0 + 1;
    if (i1 >= delayLength) i1 = 0;
    const float fr = delay - std::trunc(delay);
    const float d = delayLine[i0] * (1.0f - fr) + fr * delayLine[i1];
    delayLine[writeIndex] = d * feedback + h;

    const float q = 1.0f - level;
    // Uses the value just stored, so writeIndex moves on only afterwards.
    const float mix = h + shape(q, envelope_curve::fastStart) * delayLine[writeIndex];
    writeIndex = writeIndex + 1;
    if (writeIndex >= delayLength) writeIndex = 0;

    return shape(level, envelope_curve::slowStart) * mix * 0.33f;
}
