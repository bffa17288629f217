#pragma once

#include "audio/StreamCounters.h"
#include "audio/StreamWatch.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <vector>

class PortAudioCallback;

// The output stream of one start of the device, from its opening to its
// stop, shared with the watch's thread, which gives the stream up when it
// stops calling back and opens it again on the same settings.
// A stream given up is never touched again: stopping or closing it waits for
// its server for minutes (JACK) or for ever (PortAudio's ALSA thread spins in
// its error path, and stopping joins it), and PortAudio cannot be terminated
// while it holds one. So it is left, its thread parked when it spins, and a
// new stream is opened beside it in the same PortAudio. JACK's host API keeps
// the one client it made at the initialisation, so it plays again only in a
// process that initialises PortAudio anew.
class PortAudioStream : public StreamWatch::Target {
  public:
    struct Settings {
        PortAudioCallback* callback = nullptr;
        int inputChannels = 0;
        int outputChannels = 2;
    };

    explicit PortAudioStream(const Settings& settings);
    ~PortAudioStream() override;
    PortAudioStream(const PortAudioStream&) = delete;
    PortAudioStream& operator=(const PortAudioStream&) = delete;

    // With PortAudio initialised: opens the stream on one host API at
    // `rate`, or at 48000 Hz when the device refuses that (with its lines).
    // Each failure prints its line on `messages`. The rate it opened at; 0
    // when it did not open.
    double open(int hostApi, double rate, std::ostream& messages);
    // Starts the opened stream; one that cannot start is closed.
    bool start(std::ostream& messages);
    bool isOpen() const;
    bool isRunning() const;
    // Stops and closes the stream. False when PortAudio must not be
    // terminated: a stream was given up, or the watch's thread is still in
    // a call of its own (left to the process's end).
    bool close();

    // One line on what the callback met since the stream started.
    void report(std::ostream& out) const;
    // The playing stream's output latency in seconds; 0 when none plays.
    double outputLatency() const;

    // For the watch's thread. Stalled: a second without a callback, or a
    // tenth of one while its thread spins (it lost its device for good, and
    // costs a core). Shorter stops, as a busy machine makes them, are not a
    // loss: the stream would be opened again beside one that plays.
    bool stalled() override;
    void leave() override;
    // Quiet: PortAudio's lines on standard error are dropped meanwhile, and
    // its own on `messages` too.
    bool reopen() override;
    void quieten() override;

    // How long close() waits for a call of the watch's thread.
    static constexpr int patienceMilliseconds = 200;

    // The user data of one opened stream, which its callback gets: whether
    // the stream is still the one that plays. It is never freed while its
    // stream may call back.
    struct Ticket;
    // The callback of the stream that plays, on PortAudio's thread: hands
    // the buffer to the callback object and counts it.
    void serveBuffer(const float* input, float* output, unsigned long frames, bool underflow);

  private:
    struct Left;
    void* openOn(int hostApi, double& rate, Ticket* ticket, std::ostream& messages) const;
    void retire(Ticket* retired);

    const Settings settings;
    mutable std::mutex mutex;
    std::condition_variable callDone;
    void* stream = nullptr;
    Ticket* ticket = nullptr;  // the playing or opened stream's
    Ticket* pending = nullptr; // a reopening's, while its calls run
    bool running = false;
    bool closing = false;
    int hostApi = 0;        // the stream's, for opening it again
    double askedRate = 0.0; // before a fallback to 48000 Hz
    std::vector<Left> left; // streams given up
    StreamCounters counted;
    // The playing stream's callback thread when stalled() last looked.
    std::uint64_t lookedThread = 0;
    double lookedSeconds = -1.0;
    std::chrono::steady_clock::time_point lookedAt;
};
