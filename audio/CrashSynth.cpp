/*
 * Mixes a fading noise hit into both channels of an interleaved buffer. trigger() sets the
 * envelope and brightness; render() differences the noise, runs it through a feedback line and
 * blends that in as the level falls. The line and its index carry over between hits.
 */
#include "audio/CrashSynth.h"

#include "audio/EnvelopeCurve.h"
#include "audio/RandomSource.h"

#include <cmath>

CrashSynth::CrashSynth()
    : active(false), startSample(0), env(0.0f), envStep(6.802721e-05f), prev(0.0f),
      coef(0.99f), delayLine{}, feedback(0.8f), writeIndex(0), delay(0.1f)
{
}

void CrashSynth::trigger(bool on, int start, bool accent)
{
    active = on;
    if (!on) return;
    env = accent ? 1.0f : 1.5f;
    coef = accent ? 0.999f : 0.9f;
    startSample = start;
}

void CrashSynth::render(float* buffer, int frames)
{
    if (startSample >= frames) {
        startSample = 0;
        return;
    }
    using envelope_curve::shape;
    RandomSource& random = RandomSource::instance();
    for (int i = startSample; i < frames; ++i) {
        env = env - envStep;
        if (env <= 0.0f) {
            trigger(false, 0, false);
            startSample = 0;
            return;
        }
        // The plain crash starts at 1.5; its curves still run over 0..1.
        const float level = coef == 0.9f ? env / 1.5f : env;
        const float noise = random.nextUnit();
        const float h = noise - coef * prev;
        prev = noise;

        // At writeIndex 5, 4.9 truncates to 4: d takes 0.9 of slot 4, written last frame, and 0.1
        // of slot 5, written 64 frames ago.
        int i0 = static_cast<int>(static_cast<float>(writeIndex) - delay);
        if (i0 < 0) i0 += delayLength;
        int i1 = i0 + 1;
        if (i1 >= delayLength) i1 = 0;
        const float fr = delay - std::trunc(delay);
        const float d = delayLine[i0] * (1.0f - fr) + fr * delayLine[i1];
        delayLine[writeIndex] = d * feedback + h;

        // At level 0.5 the resonator is already at 0.75 while the overall gain is down to 0.1.
        const float q = 1.0f - level;
        const float mix = h + shape(q, envelope_curve::fastStart) * delayLine[writeIndex];
        writeIndex = writeIndex + 1;
        if (writeIndex >= delayLength) writeIndex = 0;

        const float out = shape(level, envelope_curve::slowStart) * mix * 0.33f;
        buffer[2 * i] += out;
        buffer[2 * i + 1] += out;
    }
    startSample = 0;
}
