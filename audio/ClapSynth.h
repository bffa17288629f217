#pragma once

#include "audio/Drum.h"

class RandomSource;

// A few short noise bursts, then a longer tail: 6478 frames in all (accent:
// two later bursts, 6133 frames).
class ClapSynth : public Drum<ClapSynth> {
  public:
    ClapSynth();

    float envelope() const { return env; }

  private:
    friend class Drum<ClapSynth>;
    void start(bool accent);
    // A burst starts the envelope again while bursts are left.
    void renew();
    float sample();

    RandomSource& random;
    int burstsLeft = 3;
    float z1 = 0.0f;
    float z2 = 0.0f;
    float coef = 0.999f;
};
