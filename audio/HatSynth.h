#pragma once

#include "audio/Drum.h"

class RandomSource;

// Differenced noise (accent: less high end) for one sixteenth note
// (5512 frames).
class HatSynth : public Drum<HatSynth> {
  public:
    HatSynth();

  private:
    friend class Drum<HatSynth>;
    void start(bool accent);
    float sample();

    RandomSource& random;
    float prev = 0.0f;
    float coef = 1.0f;
};
