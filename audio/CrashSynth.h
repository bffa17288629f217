#pragma once

#include "audio/Drum.h"

class RandomSource;

// Noise plus a 64-sample feedback resonator that swells in as the noise
// fades: 22047 frames (accent: brighter and shorter, 14701 frames).
class CrashSynth : public Drum<CrashSynth> {
  public:
    CrashSynth();

  private:
    friend class Drum<CrashSynth>;
    static constexpr int delayLength = 64;

    void start(bool accent);
    float sample();

    RandomSource& random;
    float prev = 0.0f;
    float coef = 0.99f;
    float delayLine[delayLength] = {};
    float feedback = 0.8f;
    int writeIndex = 0;
    float delay = 0.1f;
};
