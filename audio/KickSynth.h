#pragma once

#include "audio/Drum.h"

// A sine whose pitch falls from 146.83 Hz (accent: 110 Hz) to 50 Hz over
// one sixteenth note at 120 beats per minute (5512 frames), soft-clipped.
class KickSynth : public Drum<KickSynth> {
  public:
    KickSynth();

    // For tests only.
    float envelope() const { return env; }
    float coefficient() const { return coef; }
    float oscillatorX() const { return x; }
    float oscillatorY() const { return y; }

  private:
    friend class Drum<KickSynth>;
    void start(bool accent);
    float sample();

    float x = 1.0f;
    float y = 0.0f;
    float coef = 0.0f;
    float startCoef[2];
    int accentIndex = 0;
    float endCoef;
};
