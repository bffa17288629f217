#pragma once

#include "audio/Synthesizer.h"

// A sine whose pitch falls from 146.83 Hz (accent: 110 Hz) to 50 Hz over
// one sixteenth note at 120 beats per minute (5512 frames), soft-clipped.
class KickSynth : public Synthesizer {
  public:
    KickSynth();

    void render(float* buffer, int frames) override;
    void trigger(bool on, int startSample, bool accent) override;
    bool isActive() const override { return active; }

    // For tests only.
    float envelope() const { return env; }
    float coefficient() const { return coef; }
    float oscillatorX() const { return x; }
    float oscillatorY() const { return y; }

  private:
    bool active;
    int startSample;
    float env;
    float envStep;
    float x;
    float y;
    float coef;
    float startCoef[2];
    int accentIndex;
    float endCoef;
};
