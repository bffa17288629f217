#include "audio/StreamTiming.h"

#include <algorithm>

// Sound servers serve what a client asks for. A suggested latency of 0 with
// the buffer size left open made PipeWire's ALSA plugin never call back
// (silence, and other programs' sound stalled) and the pulse plugin call
// back with 2 to 16 frames. So the stream asks for the device's own
// low-latency figure, kept within 20 to 40 ms (the reported output latency
// then stays under 50 ms), in buffers of a fixed size: the largest power of
// two that fits in that latency, at most 1024 frames. That is 512 frames
// (11.6 ms) on ALSA, PipeWire and the PulseAudio path and 1024 on JACK, whose
// low-latency figure is two of its periods: a whole server period or an even
// part of one (left open, PipeWire's plugin chose 220). tools/stream_bench.sh
// measures the candidates.
StreamTiming StreamTiming::forDevice(double deviceLowLatency, double framesPerSecond)
{
    const double latency = std::clamp(deviceLowLatency, 0.020, 0.040);
    unsigned long frames = 64;
    while (frames < 1024 && static_cast<double>(frames * 2) <= latency * framesPerSecond)
        frames *= 2;
    return {latency, frames};
}
