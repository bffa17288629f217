#pragma once

// A percussion sound started by a trigger. render() adds into an interleaved
// stereo buffer, starting at the trigger's start frame.
class Synthesizer {
  public:
    virtual ~Synthesizer() = default;
    virtual void render(float* buffer, int frames) = 0;
    virtual void trigger(bool on, int startSample, bool accent) = 0;
    virtual bool isActive() const = 0;
};
