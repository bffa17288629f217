// Opens one output stream as the game does (stereo 32-bit float at 44100 Hz,
// callback mode) but with the suggested latency and frames per buffer given,
// plays a quiet tone for some seconds and tells what the host made of it:
//   stream_probe API LATENCY FRAMES SECONDS
// API is a host API name as -aa takes it; LATENCY in seconds, or "game" for
// the game's own choice; FRAMES a count, 0 for unspecified, or "game".
// tools/stream_bench.sh runs it on every path a player has.

#include "audio/PortAudioDevice.h"
#include "audio/StreamTiming.h"

#include <portaudio.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Counts {
    std::atomic<unsigned long> callbacks{0};
    std::atomic<unsigned long> frames{0};
    std::atomic<unsigned long> smallest{~0ul};
    std::atomic<unsigned long> largest{0};
    std::atomic<unsigned long> underflows{0};
    double phase = 0.0;
};

int play(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
         PaStreamCallbackFlags flags, void* data)
{
    Counts& counts = *static_cast<Counts*>(data);
    float* out = static_cast<float*>(output);
    for (unsigned long i = 0; i < frames; ++i) {
        const float value = 0.1f * static_cast<float>(std::sin(counts.phase));
        counts.phase += 2.0 * M_PI * 660.0 / 44100.0;
        out[2 * i] = value;
        out[2 * i + 1] = value;
    }
    counts.callbacks.fetch_add(1, std::memory_order_relaxed);
    counts.frames.fetch_add(frames, std::memory_order_relaxed);
    if (frames < counts.smallest.load(std::memory_order_relaxed))
        counts.smallest.store(frames, std::memory_order_relaxed);
    if (frames > counts.largest.load(std::memory_order_relaxed))
        counts.largest.store(frames, std::memory_order_relaxed);
    if (flags & paOutputUnderflow) counts.underflows.fetch_add(1, std::memory_order_relaxed);
    return paContinue;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s API LATENCY|game FRAMES|game SECONDS\n", argv[0]);
        return 2;
    }
    if (Pa_Initialize() != paNoError) return 1;
    const PaHostApiIndex api = Pa_HostApiTypeIdToHostApiIndex(
        static_cast<PaHostApiTypeId>(PortAudioDevice::hostApiFromName(argv[1])));
    const PaHostApiInfo* info = api >= 0 ? Pa_GetHostApiInfo(api) : nullptr;
    if (!info || info->defaultOutputDevice < 0) {
        std::printf("no output device\n");
        Pa_Terminate();
        return 1;
    }
    const PaDeviceInfo* device = Pa_GetDeviceInfo(info->defaultOutputDevice);
    const double rate = 44100.0;
    const StreamTiming game = StreamTiming::forDevice(device->defaultLowOutputLatency, rate);
    const std::string latencyArg = argv[2];
    const std::string framesArg = argv[3];
    PaStreamParameters output{};
    output.device = info->defaultOutputDevice;
    output.channelCount = 2;
    output.sampleFormat = paFloat32;
    output.suggestedLatency =
        latencyArg == "game" ? game.suggestedLatency : std::atof(latencyArg.c_str());
    const unsigned long frames =
        framesArg == "game" ? game.framesPerBuffer : std::strtoul(framesArg.c_str(), nullptr, 10);

    Counts counts;
    PaStream* stream = nullptr;
    if (Pa_OpenStream(&stream, nullptr, &output, rate, frames, paNoFlag, play, &counts) !=
        paNoError) {
        std::printf("could not open\n");
        Pa_Terminate();
        return 1;
    }
    Pa_StartStream(stream);
    const double seconds = std::atof(argv[4]);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const PaStreamInfo* stream_info = Pa_GetStreamInfo(stream);
    std::printf("device %s: low latency %.4f s, high %.4f s; asked %.4f s, %lu frames; "
                "output latency %.4f s; %lu callbacks of %lu to %lu frames (%.0f frames/s); "
                "%lu underflows\n",
                device->name, device->defaultLowOutputLatency, device->defaultHighOutputLatency,
                output.suggestedLatency, frames, stream_info ? stream_info->outputLatency : -1.0,
                counts.callbacks.load(), counts.callbacks ? counts.smallest.load() : 0,
                counts.largest.load(), counts.frames.load() / seconds, counts.underflows.load());
    Pa_StopStream(stream);
    Pa_CloseStream(stream);
    Pa_Terminate();
    return 0;
}
