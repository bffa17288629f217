#pragma once

#include "audio/Synthesizer.h"

// What every drum's hit does: it starts at the frame of the buffer it was
// triggered for, its envelope `env` falls by a fixed step each frame, and
// it ends, silent, once the envelope is down to 0. The drum (`Sound`) says
// how a hit starts (`start(accent)`, which sets `env`), what may lift the
// envelope again before the end is tested (`renew()`), and each frame's
// sample (`sample()`), added to both channels.
template <class Sound> class Drum : public Synthesizer {
  public:
    void render(float* buffer, int frames) final;
    void trigger(bool on, int startSample, bool accent) final;
    bool isActive() const final { return active; }

  protected:
    // `envStep`: the envelope's fall per frame.
    explicit Drum(float envStep) : envStep(envStep) {}
    void renew() {}

    float env = 0.0f;

  private:
    bool active = false;
    int startSample = 0;
    float envStep;
};

template <class Sound> void Drum<Sound>::trigger(bool on, int start, bool accent)
{
    active = on;
    if (!on) return;
    static_cast<Sound*>(this)->start(accent);
    startSample = start;
}

template <class Sound> void Drum<Sound>::render(float* buffer, int frames)
{
    if (startSample >= frames) {
        startSample = 0;
        return;
    }
    Sound& sound = *static_cast<Sound*>(this);
    for (int i = startSample; i < frames; ++i) {
        env = env - envStep;
        sound.renew();
        if (env <= 0.0f) {
            active = false;
            startSample = 0;
            return;
        }
        const float out = sound.sample();
        buffer[2 * i] += out;
        buffer[2 * i + 1] += out;
    }
    startSample = 0;
}
