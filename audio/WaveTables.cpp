/*
 * Sums sine harmonics into sawtooth and square tables when the shared instance is first asked for,
 * then copies them into an interleaved layout that puts each sample beside its successor. A band's
 * plain tables must be complete before its copy.
 */
#include "audio/WaveTables.h"

#include <cmath>

const WaveTables& WaveTables::instance()
{
    static const WaveTables tables;
    return tables;
}

WaveTables::WaveTables() : samples{}, interleaved{}
{
    // The harmonic limit roughly halves per band: band 0 sums sawtooth harmonics 1 to 127 and odd
    // square harmonics up to 255, band 6 just 1 for the sawtooth and 1 and 3 for the square.
    for (int band = 0; band < bandCount; ++band) {
        addHarmonics(band, 1, (1 << (7 - band)) - 1, 1);
        addHarmonics(bandCount + band, 1, (1 << (8 - band)) - 1, 2);
        const float* sawBand = saw(band);
        const float* squareBand = square(band);
        float* out = interleaved + quadStride * tableLength * band;
        for (int n = 0; n < tableLength; ++n) {
            const int next = n < tableLength - 1 ? n + 1 : 0;
            out[quadStride * n] = sawBand[n];
            out[quadStride * n + 1] = sawBand[next];
            out[quadStride * n + 2] = squareBand[n];
            out[quadStride * n + 3] = squareBand[next];
        }
    }
}

void WaveTables::addHarmonics(int tableIndex, int firstHarmonic, int lastHarmonic, int step)
{
    float* out = samples + tableLength * tableIndex;
    for (int h = firstHarmonic; h <= lastHarmonic; h += step) {
        const float weight = 1.0f / static_cast<float>(h);
        for (int i = 0; i < tableLength; ++i) {
            const float x = static_cast<float>(i) / static_cast<float>(tableLength);
            const float angle = static_cast<float>(h) * x * 6.283185f;
            const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
            // Accumulates, so the table must start zeroed, as the constructor's initialiser
            // ensures.
            out[i] += s * weight * 0.5f;
        }
    }
}

int WaveTables::bandFor(float f)
{
    // Limits are inclusive: 440 Hz gives band 0, 441 Hz band 1.
    if (f <= 440.0f) return 0;
    if (f <= 660.0f) return 1;
    if (f <= 880.0f) return 2;
    if (f <= 1100.0f) return 3;
    if (f <= 1320.0f) return 4;
    if (f <= 1540.0f) return 5;
    return 6;
}
