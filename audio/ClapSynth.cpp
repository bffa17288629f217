/*
 * Passes random noise through two filter stages, each adding coef times its previous input, and
 * shapes it by an envelope that renew() sets back to full for each burst.
 */
#include "audio/ClapSynth.h"

#include "audio/EnvelopeCurve.h"
#include "audio/RandomSource.h"

ClapSynth::ClapSynth() : Drum(0.00018140589f), random(RandomSource::instance()) {}

void ClapSynth::start(bool accent)
{
    env = 1.0f;
    burstsLeft = accent ? 2 : 4;
    coef = accent ? 0.999f : 0.1f;
}

void ClapSynth::renew()
{
    // With 4 bursts left the envelope restarts below 0.975, with 1 left below 0.9375, so later
    // bursts run longer.
    const float threshold = 0.5f * static_cast<float>(burstsLeft) * 0.025f + 0.925f;
    if (threshold > env && burstsLeft > 0) {
        burstsLeft = burstsLeft - 1;
        env = 1.0f;
    }
}

float ClapSynth::sample()
{
    const float noise = random.nextUnit();
    const float a = coef * z1 + noise;
    z1 = noise;
    const float b = coef * z2 + a;
    z2 = a;
    return envelope_curve::shape(env, envelope_curve::slowStart) * b * 0.15f;
}
