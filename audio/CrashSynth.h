#pragma once

#include "audio/Synthesizer.h"

// Noise plus a 64-sample feedback resonator that swells in as the noise
// fades: 22047 frames (accent: brighter and shorter, 14701 frames).
class CrashSynth : public Synthesizer {
  public:
    CrashSynth();

    void render(float* buffer, int frames) override;
    void trigger(bool on, int startSample, bool accent) override;
    bool isActive() const override { return active; }

  private:
    static constexpr int delayLength = 64;

    bool active;
    int startSample;
    float env;
    float envStep;
    float prev;
    float coef;
    float delayLine[delayLength];
    float feedback;
    int writeIndex;
    float delay;
};
