#include "audio/PortAudioStream.h"

#include "audio/PortAudioCallback.h"
#include "audio/PortAudioDevice.h"
#include "audio/StreamTiming.h"
#include "audio/ThreadParker.h"
#include "platform/QuietStandardError.h"

#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

using Clock = std::chrono::steady_clock;

struct PortAudioStream::Ticket {
    Ticket(PortAudioStream* owner, int outputChannels)
        : owner(owner), outputChannels(outputChannels)
    {
    }
    PortAudioStream* const owner;
    const int outputChannels;
    std::atomic<bool> current{true};
    std::atomic<int> inside{0}; // callbacks under way
};

struct PortAudioStream::Left {
    void* stream;
    int hostApi;
    std::uint64_t thread; // its callbacks' thread; 0 when it never called back
    double processorSeconds;
    Clock::time_point at;
    bool parked;
};

namespace {

int streamCallback(const void* input, void* output, unsigned long frames,
                   const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags flags, void* userData)
{
    auto* ticket = static_cast<PortAudioStream::Ticket*>(userData);
    ticket->inside.fetch_add(1);
    const bool current = ticket->current.load();
    if (current) {
        ticket->owner->serveBuffer(static_cast<const float*>(input), static_cast<float*>(output),
                                   frames, (flags & paOutputUnderflow) != 0);
    } else if (output != nullptr) {
        float* samples = static_cast<float*>(output);
        std::fill(samples, samples + frames * static_cast<unsigned long>(ticket->outputChannels),
                  0.0f);
    }
    ticket->inside.fetch_sub(1);
    // A stream given up that comes back ends itself: another one plays.
    return current ? paContinue : paAbort;
}

// Only a thread that PortAudio made and keeps until the stream stops may be
// parked; the JACK library's threads are its own, and end by themselves.
bool ownsItsThread(int hostApi)
{
    return hostApi == paALSA || hostApi == paOSS;
}

// A thread that took more than a tenth of a core over a look of 50 ms or
// more spins (under load a spinning thread may get much less than a whole
// core). `spent` and `before`: its processor seconds now and at the look
// before, negative when the system could not tell.
bool spins(double spent, double before, double seconds)
{
    return spent >= 0.0 && before >= 0.0 && seconds >= 0.05 && spent - before > 0.1 * seconds;
}

} // namespace

PortAudioStream::PortAudioStream(const Settings& settings) : settings(settings) {}

PortAudioStream::~PortAudioStream()
{
    // Closed by then; a stream still held is given up with its ticket.
    if (ticket != nullptr) ticket->current.store(false);
}

void PortAudioStream::serveBuffer(const float* input, float* output, unsigned long frames,
                                  bool underflow)
{
    if (settings.callback) settings.callback->processAudio(input, output, frames);
    counted.count(frames, underflow);
}

double PortAudioStream::open(int type, double rate, std::ostream& messages)
{
    const std::lock_guard<std::mutex> hold(mutex);
    if (stream != nullptr) return 0.0;
    auto* opened = new Ticket(this, settings.outputChannels);
    double openedRate = rate;
    stream = openOn(type, openedRate, opened, messages);
    if (stream == nullptr) {
        delete opened;
        return 0.0;
    }
    ticket = opened;
    hostApi = type;
    askedRate = rate;
    return openedRate;
}

bool PortAudioStream::start(std::ostream& messages)
{
    const std::lock_guard<std::mutex> hold(mutex);
    if (stream == nullptr || running) return false;
    counted.restart();
    if (Pa_StartStream(stream) == paNoError) {
        running = true;
        return true;
    }
    messages << "PortAudioDevice Error: Could not start stream." << std::endl;
    Pa_CloseStream(stream);
    delete ticket;
    stream = nullptr;
    ticket = nullptr;
    return false;
}

bool PortAudioStream::isOpen() const
{
    const std::lock_guard<std::mutex> hold(mutex);
    return stream != nullptr;
}

bool PortAudioStream::isRunning() const
{
    const std::lock_guard<std::mutex> hold(mutex);
    return running;
}

bool PortAudioStream::close()
{
    std::unique_lock<std::mutex> lock(mutex);
    closing = true;
    callDone.wait_for(lock, std::chrono::milliseconds(patienceMilliseconds),
                      [&] { return pending == nullptr; });
    if (pending != nullptr) {
        // The stream it may still start ends itself at its first callback.
        pending->current.store(false);
        return false;
    }
    if (stream == nullptr) return left.empty();
    if (running && counted.stalled()) {
        retire(ticket);
        stream = nullptr;
        ticket = nullptr;
        running = false;
        return false;
    }
    if (running) Pa_StopStream(stream);
    Pa_CloseStream(stream);
    delete ticket;
    stream = nullptr;
    ticket = nullptr;
    running = false;
    return left.empty();
}

// Its callbacks no longer reach the callback object; one under way ends
// first, unless it is held up.
void PortAudioStream::retire(Ticket* retired)
{
    retired->current.store(false);
    const auto deadline = Clock::now() + std::chrono::milliseconds(50);
    while (retired->inside.load() != 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool PortAudioStream::stalled()
{
    const std::lock_guard<std::mutex> hold(mutex);
    if (closing || !running) return false;
    if (counted.quietFor(std::chrono::seconds(1))) return true;
    if (!ownsItsThread(hostApi)) return false;
    const std::uint64_t thread = counted.callbackThreadId();
    const Clock::time_point now = Clock::now();
    const double spent = ThreadParker::processorSeconds(thread);
    const double seconds = std::chrono::duration<double>(now - lookedAt).count();
    const bool spinning = thread == lookedThread && spins(spent, lookedSeconds, seconds) &&
                          counted.quietFor(std::chrono::milliseconds(100));
    lookedThread = thread;
    lookedSeconds = spent;
    lookedAt = now;
    return spinning;
}

void PortAudioStream::leave()
{
    const std::lock_guard<std::mutex> hold(mutex);
    if (closing || !running) return;
    retire(ticket);
    const std::uint64_t thread = counted.callbackThreadId();
    left.push_back(
        {stream, hostApi, thread, ThreadParker::processorSeconds(thread), Clock::now(), false});
    stream = nullptr;
    ticket = nullptr;
    running = false;
}

// A thread of a stream given up waits, blocked, for a device that is gone,
// unless it spins.
void PortAudioStream::quieten()
{
    const std::lock_guard<std::mutex> hold(mutex);
    if (closing) return;
    for (Left& given : left) {
        if (given.parked || given.thread == 0 || !ownsItsThread(given.hostApi)) continue;
        const Clock::time_point now = Clock::now();
        const double spent = ThreadParker::processorSeconds(given.thread);
        const double seconds = std::chrono::duration<double>(now - given.at).count();
        if (seconds < 0.05) continue;
        if (spins(spent, given.processorSeconds, seconds))
            given.parked = ThreadParker::park(given.thread);
        given.processorSeconds = spent;
        given.at = now;
    }
}

bool PortAudioStream::reopen()
{
    std::unique_lock<std::mutex> lock(mutex);
    if (closing || running || pending != nullptr) return running;
    auto* opening = new Ticket(this, settings.outputChannels);
    pending = opening;
    const int type = hostApi;
    double rate = askedRate;
    lock.unlock();

    void* opened = nullptr;
    bool started = false;
    {
        // A host API whose server is gone has PortAudio print a line at
        // every try.
        const QuietStandardError quiet;
        std::ostringstream ignored;
        opened = openOn(type, rate, opening, ignored);
        if (opened != nullptr) {
            counted.restart();
            started = Pa_StartStream(opened) == paNoError;
            if (!started) Pa_CloseStream(opened);
        }
    }

    lock.lock();
    pending = nullptr;
    callDone.notify_all();
    if (!started) {
        delete opening;
        return false;
    }
    if (closing) {
        // The device is going: this stream is left to the process's end.
        opening->current.store(false);
        left.push_back({opened, type, 0, -1.0, Clock::now(), false});
        return false;
    }
    stream = opened;
    ticket = opening;
    running = true;
    return true;
}

void PortAudioStream::report(std::ostream& out) const
{
    const std::lock_guard<std::mutex> hold(mutex);
    const PaStreamInfo* info = stream ? Pa_GetStreamInfo(stream) : nullptr;
    counted.report(out, info ? info->outputLatency : 0.0);
}

double PortAudioStream::outputLatency() const
{
    const std::lock_guard<std::mutex> hold(mutex);
    const PaStreamInfo* info = stream ? Pa_GetStreamInfo(stream) : nullptr;
    return info ? info->outputLatency : 0.0;
}

// Opens the stream on one host API; each failure prints its line.
void* PortAudioStream::openOn(int type, double& rate, Ticket* forStream,
                              std::ostream& messages) const
{
    const PaHostApiIndex index = Pa_HostApiTypeIdToHostApiIndex(static_cast<PaHostApiTypeId>(type));
    const PaHostApiInfo* info = index >= 0 ? Pa_GetHostApiInfo(index) : nullptr;
    if (!info) {
        messages << "PortAudioDevice Error: Host API " << PortAudioDevice::hostApiLabel(type)
                 << " is not available." << std::endl;
        return nullptr;
    }

    // No device (paNoDevice) has no figure: the timing's floor stands.
    const PaDeviceInfo* device = Pa_GetDeviceInfo(info->defaultOutputDevice);
    const double deviceLatency = device ? device->defaultLowOutputLatency : 0.0;

    PaStreamParameters input{};
    input.device = info->defaultInputDevice;
    input.channelCount = settings.inputChannels;
    input.sampleFormat = paFloat32;
    input.hostApiSpecificStreamInfo = nullptr;

    PaStreamParameters output{};
    output.device = info->defaultOutputDevice;
    output.channelCount = settings.outputChannels;
    output.sampleFormat = paFloat32;
    output.suggestedLatency = StreamTiming::forDevice(deviceLatency, rate).suggestedLatency;
    output.hostApiSpecificStreamInfo = nullptr;

    if (Pa_IsFormatSupported(nullptr, &output, rate) == paInvalidSampleRate) {
        messages << "44100Hz samplerate not supported, using 48000Hz." << std::endl;
        rate = 48000.0;
        if (Pa_IsFormatSupported(nullptr, &output, rate) == paInvalidSampleRate) {
            messages << "48000Hz not supported either?" << std::endl;
        }
    }
    // At the rate the stream opens with.
    const StreamTiming timing = StreamTiming::forDevice(deviceLatency, rate);
    output.suggestedLatency = timing.suggestedLatency;
    input.suggestedLatency = timing.suggestedLatency;

    PaStream* opened = nullptr;
    if (Pa_OpenStream(&opened, settings.inputChannels < 1 ? nullptr : &input,
                      settings.outputChannels < 1 ? nullptr : &output, rate, timing.framesPerBuffer,
                      paNoFlag, streamCallback, forStream) != paNoError) {
        messages << "PortAudioDevice Error: Could not open stream." << std::endl;
        return nullptr;
    }
    return opened;
}
