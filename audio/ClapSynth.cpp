/*
 * Adds clap noise to an interleaved stereo buffer. trigger() arms the envelope, burst count and
 * filter; render() restarts the falling envelope for each burst, then lets it run to zero, which
 * clears active. Filter memory carries over between hits.
 */
#include "audio/ClapSynth.h"

#include "audio/EnvelopeCurve.h"
#include "audio/RandomSource.h"

ClapSynth::ClapSynth()
    : active(false), startSample(0), burstsLeft(3), env(0.0f), envStep(0.00018140589f), z1(0.0f),
      z2(0.0f), coef(0.999f)
{
}

void ClapSynth::trigger(bool on, int start, bool accent)
{
    active = on;
    if (!on) return;
    env = 1.0f;
    burstsLeft = accent ? 2 : 4;
    coef = accent ? 0.999f : 0.1f;
    startSample = start;
}

void ClapSynth::render(float* buffer, int frames)
{
    if (startSample >= frames) {
        startSample = 0;
        return;
    }
    RandomSource& random = RandomSource::instance();
    for (int i = startSample; i < frames; ++i) {
        env = env - envStep;
        // With 4 bursts left the envelope restarts below 0.975, then below 0.9625, 0.95 and
        // 0.9375, so each burst outlasts the one before.
        const float threshold = 0.5f * static_cast<float>(burstsLeft) * 0.025f + 0.925f;
        if (threshold > env && burstsLeft > 0) {
            burstsLeft = burstsLeft - 1;
            env = 1.0f;
        } else if (env <= 0.0f) {
            trigger(false, 0, false);
            startSample = 0;
            return;
        }
        const float noise = random.nextUnit();
        // Twice adding the previous sample times coef dulls the noise; 0.1 leaves it nearly raw.
        const float a = coef * z1 + noise;
        z1 = noise;
        const float b = coef * z2 + a;
        z2 = a;
        const float out = envelope_curve::shape(env, envelope_curve::slowStart) * b * 0.15f;
        buffer[2 * i] += out;
        buffer[2 * i + 1] += out;
    }
    startSample = 0;
}
