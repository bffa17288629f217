/*
 * Opens, plays and closes one PortAudio stream and passes its buffers to a callback object. open()
 * initialises the library and opens the stream, play() starts it, and stop() takes both back. When
 * the chosen host API fails at opening or at starting, the platform's own gets one try. The stream
 * pointer and the running flag tell the three states apart: none, opened, playing. Each successful
 * Pa_Initialize is paired with one Pa_Terminate, except when a stalled stream is abandoned.
 */
#include "audio/PortAudioDevice.h"

#include "audio/PortAudioCallback.h"
#include "audio/StreamTiming.h"
#include "platform/QuietStandardError.h"

#include <portaudio.h>

#include <iostream>

#ifdef __linux__
#include <alsa/asoundlib.h>
#endif

namespace {

// Read in both directions: from name to type when an API is chosen, from type to name for
// messages.
struct HostApiName {
    const char* name;
    PaHostApiTypeId type;
};

// Tested in this order; the comparison is exact and case-sensitive.
const HostApiName hostApiNames[] = {
    {"DirectSound", paDirectSound},
    {"ASIO", paASIO},
    {"MME", paMME},
    {"ALSA", paALSA},
    {"JACK", paJACK},
    {"OSS", paOSS},
    {"CoreAudio", paCoreAudio},
};

// DirectSound exists only on Windows; elsewhere an empty or unknown name
// picks the API every Linux desktop has.
#ifdef _WIN32
const PaHostApiTypeId platformHostApi = paDirectSound;
#else
const PaHostApiTypeId platformHostApi = paALSA;
#endif

const char* hostApiLabel(int type)
{
    for (const HostApiName& entry : hostApiNames) {
        if (entry.type == type) return entry.name;
    }
    return "unknown";
}

#ifdef __linux__
// An empty function instead of a null pointer, because null would bring back ALSA's own handler,
// which prints.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA reports every missing sound card on stderr while PortAudio scans the
// devices; those lines are noise for a game that copes without sound.
void quietAlsa()
{
#ifdef __linux__
    snd_lib_error_set_handler(ignoreAlsaMessage);
#endif
}

// userData is the device given to Pa_OpenStream, so the device must stay at its address while the
// stream is open. paContinue keeps the buffers coming until the stream is stopped.
int streamCallback(const void* input, void* output, unsigned long frames,
                   const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags flags, void* userData)
{
    static_cast<PortAudioDevice*>(userData)->serveBuffer(static_cast<const float*>(input),
                                                         static_cast<float*>(output), frames,
                                                         (flags & paOutputUnderflow) != 0);
    return paContinue;
}

} // namespace

// With 0 input channels openStream passes no input side, so the default is an output-only stereo
// stream.
PortAudioDevice::PortAudioDevice()
    : stream(nullptr), callback(nullptr), inputChannels(0), outputChannels(2), rate(44100.0),
      requestedRate(44100.0), hostApiType(platformHostApi), openedApi(platformHostApi),
      running(false)
{
}

PortAudioDevice::~PortAudioDevice()
{
    // Does nothing when no stream is open; otherwise PortAudio would keep calling back with a
    // pointer to a destroyed device.
    stop();
}

void PortAudioDevice::setCallback(PortAudioCallback* newCallback)
{
    // Only the pointer is kept, so the object must live as long as buffers can arrive.
    callback = newCallback;
}

void PortAudioDevice::setChannels(int input, int output)
{
    inputChannels = input;
    outputChannels = output;
}

void PortAudioDevice::setSampleRate(double framesPerSecond)
{
    rate = framesPerSecond;
}

void PortAudioDevice::setHostApi(const std::string& name)
{
    hostApiType = hostApiFromName(name);
}

int PortAudioDevice::hostApiFromName(const std::string& name)
{
    for (const HostApiName& entry : hostApiNames) {
        if (name == entry.name) return entry.type;
    }
    return platformHostApi;
}

bool PortAudioDevice::start(std::ostream& messages)
{
    return open(messages) && play(messages);
}

bool PortAudioDevice::open(std::ostream& messages)
{
    // A device already opened keeps its stream. start() then returns false as well, without
    // reaching play().
    if (stream != nullptr) return false;

    // Has to come before Pa_Initialize, which does the device scan.
    quietAlsa();
    PaError initialised;
    {
        // PortAudio's JACK probe makes the JACK library print several lines
        // whenever no JACK server runs, which is the usual desktop case.
        const QuietStandardError quiet;
        initialised = Pa_Initialize();
    }
    if (initialised != paNoError) {
        messages << "PortAudioDevice Error: Could not initialise." << std::endl;
        return false;
    }

    // A host API this build or this machine lacks, or that cannot play, gives
    // way to the platform's own before the game goes silent.
    requestedRate = rate;
    openedApi = hostApiType;
    PaStream* opened = openStream(hostApiType, messages);
    // The second condition keeps the platform's API from being tried twice.
    if (opened == nullptr && hostApiType != platformHostApi) opened = fallBack(messages);
    if (opened == nullptr) {
        Pa_Terminate();
        return false;
    }
    stream = opened;
    return true;
}

bool PortAudioDevice::play(std::ostream& messages)
{
    if (stream == nullptr || running) return false;
    if (startStream(messages)) return true;
    // Asks which API was really opened, not which was chosen: after a fallback in open() the
    // platform's own has already been used, and setHostApi may have been called since.
    if (openedApi != platformHostApi) {
        // startStream has closed the failed stream and cleared the pointer, so nothing is lost by
        // overwriting it.
        stream = fallBack(messages);
        if (stream != nullptr && startStream(messages)) return true;
    }
    // The stream pointer is null on every way here, so a later open() can begin afresh.
    Pa_Terminate();
    return false;
}

void* PortAudioDevice::fallBack(std::ostream& messages)
{
    messages << "PortAudioDevice: Using " << hostApiLabel(platformHostApi) << " instead."
             << std::endl;
    // The API that failed may have moved the rate to 48000; the platform's API is first asked for
    // the rate originally wanted.
    rate = requestedRate;
    openedApi = platformHostApi;
    return openStream(platformHostApi, messages);
}

void PortAudioDevice::serveBuffer(const float* input, float* output, unsigned long frames,
                                  bool underflow)
{
    if (callback) callback->processAudio(input, output, frames);
    counted.count(frames, underflow);
}

bool PortAudioDevice::startStream(std::ostream& messages)
{
    // Comes before the start, because the callback may run before Pa_StartStream returns and its
    // first buffers would be wiped from the counts.
    counted.restart();
    if (Pa_StartStream(stream) == paNoError) {
        running = true;
        return true;
    }
    messages << "PortAudioDevice Error: Could not start stream." << std::endl;
    // Closes the stream but leaves the library initialised, since play() may still open another
    // one on the platform's API.
    Pa_CloseStream(stream);
    stream = nullptr;
    return false;
}

// Opens the stream on one host API; each failure prints its line.
void* PortAudioDevice::openStream(int type, std::ostream& messages)
{
    // A negative index is an error code, for instance for an API not built into PortAudio, and is
    // treated like missing information.
    const PaHostApiIndex index = Pa_HostApiTypeIdToHostApiIndex(static_cast<PaHostApiTypeId>(type));
    const PaHostApiInfo* info = index >= 0 ? Pa_GetHostApiInfo(index) : nullptr;
    if (!info) {
        messages << "PortAudioDevice Error: Host API " << hostApiLabel(type) << " is not available."
                 << std::endl;
        return nullptr;
    }

    // No device (paNoDevice) has no figure: the timing's floor stands.
    const PaDeviceInfo* device = Pa_GetDeviceInfo(info->defaultOutputDevice);
    const double deviceLatency = device ? device->defaultLowOutputLatency : 0.0;

    PaStreamParameters input{};
    input.device = info->defaultInputDevice;
    input.channelCount = inputChannels;
    input.sampleFormat = paFloat32;
    input.hostApiSpecificStreamInfo = nullptr;

    PaStreamParameters output{};
    output.device = info->defaultOutputDevice;
    output.channelCount = outputChannels;
    output.sampleFormat = paFloat32;
    // A first figure for the format query below; it is worked out again once the rate is settled.
    output.suggestedLatency = StreamTiming::forDevice(deviceLatency, rate).suggestedLatency;
    output.hostApiSpecificStreamInfo = nullptr;

    // Only a refused sample rate is handled here. Other errors, and a refusal of 48000 too, are
    // left to show when Pa_OpenStream is called with the same parameters.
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
    // A null side switches that direction off: with inputChannels 0 the filled input structure is
    // not used.
    if (Pa_OpenStream(&opened, inputChannels < 1 ? nullptr : &input,
                      outputChannels < 1 ? nullptr : &output, rate, timing.framesPerBuffer,
                      paNoFlag, streamCallback, this) != paNoError) {
        messages << "PortAudioDevice Error: Could not open stream." << std::endl;
        return nullptr;
    }
    return opened;
}

void PortAudioDevice::report(std::ostream& out) const
{
    counted.report(out, outputLatency());
}

double PortAudioDevice::outputLatency() const
{
    const PaStreamInfo* info = stream ? Pa_GetStreamInfo(stream) : nullptr;
    return info ? info->outputLatency : 0.0;
}

void PortAudioDevice::stop()
{
    if (stream == nullptr) return;
    // Only a running stream can be stalled; one merely opened has no callbacks to miss. The
    // stalled one is just forgotten, without Pa_StopStream, Pa_CloseStream or Pa_Terminate, and
    // the cleared pointer lets open() work again.
    if (running && counted.stalled()) {
        stream = nullptr;
        running = false;
        return;
    }
    // Stopping lets the pending buffers finish, and the callback no longer runs once it returns.
    // Closing must come before Pa_Terminate, and a stream that never played skips the stop.
    if (running) Pa_StopStream(stream);
    Pa_CloseStream(stream);
    Pa_Terminate();
    stream = nullptr;
    running = false;
}
