#include "audio/StreamTiming.h"

#include <algorithm>

// Sound servers serve what a client asks for. A suggested latency of 0 with
// the buffer size left open made PipeWire's ALSA plugin never call back
// (silence, and other programs' sound stalled) and the pulse plugin call
// back with 2 to 16 frames. So the stream asks for the device's own
// low-latency figure, kept within 30 to 40 ms (the reported output latency
// then stays under 50 ms), in buffers of a fixed size: the largest power of
// two that fits in that latency, at most 1024 frames. That is 1024 frames
// (23 ms) on every path: one JACK period, one PipeWire quantum. With 512 the
// game's PipeWire node missed 1 to 4 % of its cycles on two busy cores, with
// 1024 about 0.2 %; left open, PipeWire's plugin chose 220 frames.
// tools/stream_bench.sh and tools/underrun_check.sh measure the candidates.
StreamTiming StreamTiming::forDevice(double deviceLowLatency, double framesPerSecond)
{
    const double latency = std::clamp(deviceLowLatency, 0.030, 0.040);
    unsigned long frames = 64;
    while (frames < 1024 && static_cast<double>(frames * 2) <= latency * framesPerSecond)
        frames *= 2;
    return {latency, frames};
}
