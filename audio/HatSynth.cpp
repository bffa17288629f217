/*
 * Filters noise against its previous value and fades it by the envelope.
 */
#include "audio/HatSynth.h"

#include "audio/EnvelopeCurve.h"
#include "audio/RandomSource.h"

HatSynth::HatSynth() : Drum(0.00018140589f), random(RandomSource::instance()) {}

void HatSynth::start(bool accent)
{
    env = 1.0f;
    coef = accent ? 0.7f : 1.0f;
}

float HatSynth::sample()
{
    const float noise = random.nextUnit();
    const float h = noise - coef * prev;
    prev = noise;
    // At env 0.5 the curve gives 0.5 / 5 = 0.1, a steep early fall.
    return envelope_curve::shape(env, envelope_curve::slowStart) * h * 0.33f;
}
