#pragma once

#include <iostream>
#include <memory>
#include <string>

class PortAudioCallback;
class PortAudioStream;
class StreamWatch;

// The one output stream: 32-bit float, interleaved, in buffers of a fixed
// size that sound servers can serve (StreamTiming). Setters only store
// values; they take effect at the next start() or open(). A host API that is
// missing or cannot play gives way to the platform's own (ALSA on Linux),
// with a line saying so.
// Failures print one line each; when the platform's API fails too, the device
// stays idle and the game goes on silently.
// While it plays, a watch (StreamWatch) looks after the stream: one that
// stops calling back is given up, with a line, and opened again on the same
// settings, at once and then every two seconds until it plays, with another
// line.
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

    // open() then play(). Problems print one line each to `messages`.
    bool start(std::ostream& messages = std::cout);
    // The slow part (PortAudio's device scan, the stream's opening), which
    // may run on another thread; the callback is not called before play().
    bool open(std::ostream& messages = std::cout);
    // Starts the opened stream; one that cannot start gives way to the
    // platform's API as in open(). The watch's lines go to `watchLines`.
    bool play(std::ostream& messages = std::cout, std::ostream& watchLines = std::cout);
    // Stops and closes the stream, opened or playing, and ends the watch.
    // A stream that stopped calling back (its server went away) is left to
    // the process's end instead: stopping it could wait for the server for
    // minutes, or for ever. PortAudio is then never terminated again.
    void stop();

    // One line on what the callback met so far (StreamCounters::report).
    void report(std::ostream& out) const;
    // The playing stream's output latency in seconds; 0 when none plays.
    double outputLatency() const;

    // For tests only.
    bool isRunning() const;
    double sampleRate() const { return rate; }
    int hostApi() const { return hostApiType; }

    // PortAudio host API type id for a name, as setHostApi maps it.
    static int hostApiFromName(const std::string& name);
    // The name of a host API type id, for messages.
    static const char* hostApiLabel(int type);

  private:
    double fallBack(std::ostream& messages);
    void terminate();

    std::shared_ptr<PortAudioStream> stream; // from open() to stop()
    std::unique_ptr<StreamWatch> watch;      // while it plays
    PortAudioCallback* callback;
    int inputChannels;
    int outputChannels;
    double rate;
    double requestedRate; // before a 48000 Hz fallback, for the platform's API
    int hostApiType;
    int openedApi;
    bool terminable; // false once a stream was left behind
};
