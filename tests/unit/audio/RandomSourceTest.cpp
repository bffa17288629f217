/*
 * Pins down the counter-based random source: a draw advances the counter by one and its result
 * depends on the counter value alone. Setting the counter therefore replays a sequence, which
 * these tests use for reference values, wrap-around and threads. All of them share the one
 * instance, so each sets the counter before drawing.
 */
#include "audio/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

namespace {

RandomSource& source()
{
    return RandomSource::instance();
}

TEST(RandomSource, ReferenceValuesFromCounterZero)
{
    source().setCounter(0);
    EXPECT_EQ(source().nextUnit(), 0.38681346f);
    EXPECT_EQ(source().currentCounter(), 1u);
    source().setCounter(0);
    EXPECT_EQ(source().nextInt(8), 3);
    EXPECT_EQ(source().currentCounter(), 1u);
}

TEST(RandomSource, DrawsStayInTheirRanges)
{
    source().setCounter(12345);
    std::vector<int> seen(8, 0);
    for (int i = 0; i < 20000; ++i) {
        const float unit = source().nextUnit();
        ASSERT_GT(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const int value = source().nextInt(8);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 8);
        ++seen[static_cast<std::size_t>(value)];
        // Ranges of 1 and 0 leave no choice and give 0, yet each call still uses up a counter
        // value.
        ASSERT_EQ(source().nextInt(1), 0);
        ASSERT_EQ(source().nextInt(0), 0);
    }
    // 20000 draws over 8 values average 2500 each; the fixed start makes the counts repeatable.
    for (int count : seen)
        EXPECT_GT(count, 2000); // every value, roughly evenly
    // Four draws per pass, so the counter ends at 12345 + 80000 = 92345.
    EXPECT_EQ(source().currentCounter(), 12345u + 4u * 20000u);
}

TEST(RandomSource, CounterWrapsAndTheSequenceRepeats)
{
    const std::uint32_t max = std::numeric_limits<std::uint32_t>::max();
    // A draw advances the counter before using it, so the next one wraps to 0.
    source().setCounter(max);
    const float atZero = source().nextUnit(); // counter value 0
    EXPECT_EQ(source().currentCounter(), 0u);
    EXPECT_EQ(source().nextUnit(), 0.38681346f); // counter value 1, as from a fresh 0
    source().setCounter(max);
    EXPECT_EQ(source().nextUnit(), atZero);
}

TEST(RandomSourceThread, ConcurrentDrawsEachTakeTheirOwnCounterValue)
{
    const int perThread = 50000;
    source().setCounter(0);
    std::vector<float> expected;
    for (int i = 0; i < 2 * perThread; ++i)
        expected.push_back(source().nextUnit());

    source().setCounter(0);
    std::vector<float> first, second;
    auto draw = [perThread](std::vector<float>& into) {
        into.reserve(perThread);
        for (int i = 0; i < perThread; ++i)
            into.push_back(RandomSource::instance().nextUnit());
    };
    // std::thread copies its arguments; std::ref lets each thread fill the caller's vector.
    std::thread a(draw, std::ref(first));
    std::thread b(draw, std::ref(second));
    a.join();
    b.join();

    EXPECT_EQ(source().currentCounter(), static_cast<std::uint32_t>(2 * perThread));
    std::vector<float> all = first;
    all.insert(all.end(), second.begin(), second.end());
    // The threads interleave unpredictably, so only the sorted values can be compared with the
    // serial run.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected); // no value drawn twice, none skipped
}

} // namespace
