/*
 * Adds a short noise tick to both channels of an interleaved buffer. trigger() restarts the
 * envelope, and render() carries it across blocks until it reaches zero and clears active. A start
 * offset applies to one block only.
 */
#include "audio/HatSynth.h"

#include "audio/EnvelopeCurve.h"
#include "audio/RandomSource.h"

HatSynth::HatSynth()
    : active(false), startSample(0), env(0.0f), envStep(0.00018140589f), prev(0.0f), coef(1.0f)
{
}

void HatSynth::trigger(bool on, int start, bool accent)
{
    active = on;
    if (!on) return;
    env = 1.0f;
    coef = accent ? 0.7f : 1.0f;
    startSample = start;
}

void HatSynth::render(float* buffer, int frames)
{
    if (startSample >= frames) {
        startSample = 0;
        return;
    }
    RandomSource& random = RandomSource::instance();
    for (int i = startSample; i < frames; ++i) {
        env = env - envStep;
        if (env <= 0.0f) {
            trigger(false, 0, false);
            startSample = 0;
            return;
        }
        const float noise = random.nextUnit();
        // At 1.0 a constant input cancels; the accent's 0.7 lets 0.3 of it through.
        const float h = noise - coef * prev;
        prev = noise;
        const float out = envelope_curve::shape(env, envelope_curve::slowStart) * h * 0.33f;
        buffer[2 * i] += out;
        buffer[2 * i + 1] += out;
    }
    startSample = 0;
}
