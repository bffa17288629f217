#pragma once

// The output stream's suggested latency and buffer size: the one place they
// are chosen.
struct StreamTiming {
    double suggestedLatency; // seconds
    unsigned long framesPerBuffer;

    // For a device whose own low-latency figure is `deviceLowLatency`
    // seconds (0 when unknown), at `framesPerSecond`.
    static StreamTiming forDevice(double deviceLowLatency, double framesPerSecond);
};
