#pragma once

#include "audio/Synthesizer.h"

// Differenced noise (accent: less high end) for one sixteenth note
// (5512 frames).
class HatSynth : public Synthesizer {
  public:
    HatSynth();

    void render(float* buffer, int frames) override;
    void trigger(bool on, int startSample, bool accent) override;
    bool isActive() const override { return active; }

  private:
    bool active;
    int startSample;
    float env;
    float envStep;
    float prev;
    float coef;
};
