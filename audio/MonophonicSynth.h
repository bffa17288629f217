#pragma once

#include <string>

// One voice that plays one note at a time, controlled by named parameters.
class MonophonicSynth {
  public:
    virtual ~MonophonicSynth() = default;
    // Adds the voice into an interleaved stereo buffer.
    virtual void render(float* buffer, int frames) = 0;
    virtual bool noteOn(float frequencyHz, int delaySamples) = 0;
    virtual void setParameter(const std::string& name, float value, bool raw) = 0;
    virtual int parameterCount() const = 0;
    virtual float getParameter(int index) const = 0;
    virtual std::string parameterName(int index) const = 0;
};
