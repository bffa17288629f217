#include "audio/PortAudioDevice.h"

#include "audio/PortAudioStream.h"
#include "audio/StreamWatch.h"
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

#ifdef __linux__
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

} // namespace

PortAudioDevice::PortAudioDevice()
    : callback(nullptr), inputChannels(0), outputChannels(2), rate(44100.0), requestedRate(44100.0),
      hostApiType(platformHostApi), openedApi(platformHostApi), terminable(true)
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

const char* PortAudioDevice::hostApiLabel(int type)
{
    for (const HostApiName& entry : hostApiNames) {
        if (entry.type == type) return entry.name;
    }
    return "unknown";
}

bool PortAudioDevice::start(std::ostream& messages)
{
    return open(messages) && play(messages);
}

bool PortAudioDevice::open(std::ostream& messages)
{
    if (stream) return false;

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
    stream = std::make_shared<PortAudioStream>(
        PortAudioStream::Settings{callback, inputChannels, outputChannels});
    requestedRate = rate;
    openedApi = hostApiType;
    double opened = stream->open(hostApiType, rate, messages);
    if (opened == 0.0 && hostApiType != platformHostApi) opened = fallBack(messages);
    if (opened == 0.0) {
        stream.reset();
        terminate();
        return false;
    }
    rate = opened;
    return true;
}

bool PortAudioDevice::play(std::ostream& messages, std::ostream& watchLines)
{
    // Once started, the stream is the watch's.
    if (!stream || watch || !stream->isOpen()) return false;
    bool playing = stream->start(messages);
    if (!playing && openedApi != platformHostApi) {
        const double opened = fallBack(messages);
        if (opened != 0.0) {
            rate = opened;
            playing = stream->start(messages);
        }
    }
    if (!playing) {
        stream.reset();
        terminate();
        return false;
    }
    watch = std::make_unique<StreamWatch>(stream, watchLines);
    return true;
}

double PortAudioDevice::fallBack(std::ostream& messages)
{
    messages << "PortAudioDevice: Using " << hostApiLabel(platformHostApi) << " instead."
             << std::endl;
    rate = requestedRate;
    openedApi = platformHostApi;
    return stream->open(platformHostApi, rate, messages);
}

void PortAudioDevice::terminate()
{
    if (terminable) Pa_Terminate();
}

void PortAudioDevice::report(std::ostream& out) const
{
    if (stream) stream->report(out);
}

double PortAudioDevice::outputLatency() const
{
    return stream ? stream->outputLatency() : 0.0;
}

bool PortAudioDevice::isRunning() const
{
    return stream && stream->isRunning();
}

void PortAudioDevice::stop()
{
    watch.reset();
    if (!stream) return;
    if (!stream->close()) terminable = false;
    stream.reset();
    terminate();
}
