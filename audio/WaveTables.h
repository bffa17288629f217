#pragma once

// Band-limited single-cycle tables shared read-only by every voice: seven
// sawtooth bands (tables 0-6, 127 down to 1 harmonic) and seven square bands
// (tables 7-13, odd harmonics up to 255 down to 3). Built once, on first use.
class WaveTables {
  public:
    static constexpr int tableLength = 1024;
    static constexpr int bandCount = 7;
    static constexpr int tableCount = 2 * bandCount;

    static const WaveTables& instance();

    const float* table(int index) const { return samples + tableLength * index; }
    const float* saw(int band) const { return table(band); }
    const float* square(int band) const { return table(bandCount + band); }

    // Per band and table position n, four floats: saw[n], saw[n + 1],
    // square[n], square[n + 1] (n + 1 wrapping to 0), so that code reading
    // many voices at once gets a position's values with one load.
    static constexpr int quadStride = 4;
    const float* quads(int band) const { return interleaved + quadStride * tableLength * band; }

    // The band for a note frequency in Hz: fewer harmonics the higher it is.
    static int bandFor(float frequencyHz);

  private:
    WaveTables();
    void addHarmonics(int tableIndex, int firstHarmonic, int lastHarmonic, int step);

    float samples[tableLength * tableCount];
    float interleaved[quadStride * tableLength * bandCount];
};
