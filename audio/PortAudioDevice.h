#pragma once

#include <iostream>
#include <string>

class PortAudioCallback;

// The one output stream: 32-bit float, interleaved, latency as low as the
// host allows, buffer size left to PortAudio. Setters only store values; they
// take effect at the next start(). A host API that is missing or cannot play
// gives way to the platform's own (ALSA on Linux), with a line saying so.
// Failures print one line each; when the platform's API fails too, the device
// stays idle and the game goes on silently.
class PortAudioDevice {
  public:
    PortAudioDevice();
    ~PortAudioDevice();
    PortAudioDevice(const PortAudioDevice&) = delete;
    PortAudioDevice& operator=(const PortAudioDevice&) = delete;

    void setCallback(PortAudioCallback* callback);
    void setChannels(int inputChannels, int outputChannels);
    void setSampleRate(double framesPerSecond);
    // "DirectSound", "ASIO", "MME", "ALSA", "JACK", "OSS", "CoreAudio";
    // anything else selects the platform's usual API.
    void setHostApi(const std::string& name);

    // Problems print one line each to `messages`.
    bool start(std::ostream& messages = std::cout);
    void stop();

    // For tests only.
    bool isRunning() const { return running; }
    double sampleRate() const { return rate; }
    int hostApi() const { return hostApiType; }

    // PortAudio host API type id for a name, as setHostApi maps it.
    static int hostApiFromName(const std::string& name);

  private:
    void* openStream(int hostApiType, std::ostream& messages);

    void* stream;
    PortAudioCallback* callback;
    int inputChannels;
    int outputChannels;
    double rate;
    int hostApiType;
    bool running;
};
