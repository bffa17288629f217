/*
 * Checks how a device's latency and sample rate become a suggested latency and a buffer size, and
 * how a stream's buffers are counted and reported. The first test runs a table of devices through
 * one static call. The second drives a single counter object by hand: restart, three buffers, a
 * report, then another restart that must clear the counts.
 */
#include "audio/StreamTiming.h"
#include "audio/StreamCounters.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The device's own low-latency figure, held within 30 to 40 ms, and the
// largest power of two of frames that fits in it, at most 1024.
TEST(StreamTiming, LatencyAndBufferForEachDevice)
{
    struct Case {
        const char* device;
        double low;
        double rate;
        double latency;
        unsigned long frames;
    };
    // At 22050 Hz the 0.0087 s figure is raised to 0.030 s, or 661.5 frames, so 512 is the largest
    // fit; 2048 / 44100 is about 0.046 s and is cut to 0.040.
    const Case cases[] = {
        {"no figure (no device)", 0.0, 44100.0, 0.030, 1024},
        {"PipeWire and pulse plugins, file device", 0.0087, 44100.0, 0.030, 1024},
        {"the 48000 Hz fallback", 0.0087, 48000.0, 0.030, 1024},
        {"a card at 35 ms", 0.035, 44100.0, 0.035, 1024},
        {"JACK, two periods of 1024", 2048.0 / 44100.0, 44100.0, 0.040, 1024},
        {"a slow device", 0.25, 44100.0, 0.040, 1024},
        {"a slow rate", 0.0087, 22050.0, 0.030, 512},
        {"a very slow rate", 0.0087, 8000.0, 0.030, 128},
    };
    for (const Case& c : cases) {
        const StreamTiming timing = StreamTiming::forDevice(c.low, c.rate);
        EXPECT_DOUBLE_EQ(timing.suggestedLatency, c.latency) << c.device;
        EXPECT_EQ(timing.framesPerBuffer, c.frames) << c.device;
        EXPECT_LE(static_cast<double>(timing.framesPerBuffer), timing.suggestedLatency * c.rate)
            << c.device;
    }
}

TEST(StreamCounters, CountsBuffersSizesAndUnderflows)
{
    StreamCounters counters;
    counters.restart();
    EXPECT_FALSE(counters.stalled()) << "a stream just started has not stalled";
    EXPECT_TRUE(counters.quietFor(std::chrono::milliseconds(0)));
    EXPECT_FALSE(counters.quietFor(std::chrono::seconds(60)));
    // The smallest size comes second, so the reported range has to be a real minimum and maximum,
    // not the first and last buffer.
    counters.count(512, false);
    counters.count(256, true);
    counters.count(1024, false);
    EXPECT_EQ(counters.callbacks(), 3u);
    EXPECT_EQ(counters.underflows(), 1u);
    std::ostringstream line;
    counters.report(line, 0.0232);
    EXPECT_NE(line.str().find("PortAudioDevice: Stream report: 3 callbacks of 256 to 1024 frames, "
                              "1 underflows, output latency 0.0232 s, callback thread "),
              std::string::npos)
        << line.str();

    counters.restart();
    EXPECT_EQ(counters.callbacks(), 0u);
    EXPECT_EQ(counters.underflows(), 0u);
}

} // namespace
