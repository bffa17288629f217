#pragma once

// Receives every buffer request of the audio stream, on the audio library's
// own thread. Buffers are interleaved float frames (stereo: left at 2i,
// right at 2i + 1); the frame count may change from call to call.
class PortAudioCallback {
  public:
    virtual ~PortAudioCallback() = default;
    virtual void processAudio(const float* input, float* output, unsigned long frames) = 0;
};
