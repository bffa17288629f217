/*
 * Turns a shared counter into pseudo-random numbers: nextUnit() hashes the counter's next value
 * into a float, and nextInt() scales that float to an integer.
 */
#include "audio/RandomSource.h"

#include <ctime>

RandomSource& RandomSource::instance()
{
    static RandomSource source;
    return source;
}

RandomSource::RandomSource() : counter(static_cast<std::uint32_t>(std::time(nullptr))) {}

float RandomSource::nextUnit()
{
    // One atomic step per draw: concurrent draws each get their own value.
    const std::uint32_t s = counter.fetch_add(1) + 1u;
    const std::uint32_t x = s ^ (s << 13);
    const std::uint32_t v = (x * (x * x * 15731u + 789221u) - 771171059u) & 0x7fffffffu;
    const float r = static_cast<float>(1.0 - static_cast<double>(v) / 1073741824.0);
    return static_cast<float>((r + 1.0f) * 0.5f);
}

int RandomSource::nextInt(int n)
{
    // Truncation needs a product below n even when unit is 1: for n = 4, 1 * 3.99999 gives 3.
    const float unit = nextUnit();
    return static_cast<int>(static_cast<double>(unit) *
                            (static_cast<double>(n) - static_cast<double>(0.00001f)));
}
