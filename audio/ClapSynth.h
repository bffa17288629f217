#pragma once

#include "audio/Synthesizer.h"

// A few short noise bursts, then a longer tail: 6478 frames in all (accent:
// two later bursts, 6133 frames).
class ClapSynth : public Synthesizer {
  public:
    ClapSynth();

    void render(float* buffer, int frames) override;
    void trigger(bool on, int startSample, bool accent) override;
    bool isActive() const override { return active; }

    float envelope() const { return env; }

  private:
    bool active;
    int startSample;
    int burstsLeft;
    float env;
    float envStep;
    float z1;
    float z2;
    float coef;
};
