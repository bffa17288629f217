/*
 * Exercises a MadeAhead that makes values for a list of keys on another thread while the caller
 * takes them by key. The tests follow one run from begin through take to finish, with finish
 * returning how many values were not handed out. They also cover a maker that throws, a finish
 * that arrives during a value, and a second begin. Atomic flags hold the maker at a chosen point
 * where timing matters.
 */
#include "platform/MadeAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Ahead = MadeAhead<std::string, std::string>;

// Polls without a time limit, so a flag that is never set hangs the test.
void waitFor(const std::atomic<bool>& flag)
{
    while (!flag.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(MadeAheadThread, EachValueIsTakenOnceInAnyOrderAndUnknownKeysGiveNothing)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> elsewhere{true};
    std::vector<std::string> madeOrder; // written by the maker's thread alone
    Ahead ahead;
    ahead.begin({"a", "b", "c"}, [&](const std::string& key) {
        if (std::this_thread::get_id() == caller) elsewhere = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        madeOrder.push_back(key);
        return key + key;
    });
    // The last one first: taking waits until it is made.
    EXPECT_EQ(ahead.take("c"), "cc");
    EXPECT_EQ(ahead.take("a"), "aa");
    // A value is handed over once; asking again gives nothing, just like an unknown key.
    EXPECT_EQ(ahead.take("a"), std::nullopt);
    EXPECT_EQ(ahead.take("d"), std::nullopt);
    EXPECT_EQ(ahead.finish(), 1u); // "b" was never taken
    EXPECT_TRUE(elsewhere);
    // Looked at only after finish, when the maker's thread no longer adds to this plain vector.
    // The order is that of begin, although "c" was taken first.
    EXPECT_EQ(madeOrder, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ahead.take("b"), std::nullopt); // dropped by finish
}

TEST(MadeAheadThread, AThrowingMakerLeavesItsKeyForTheAskerToMake)
{
    Ahead ahead;
    ahead.begin({"bad", "good"}, [](const std::string& key) {
        if (key == "bad") throw std::runtime_error("no memory");
        return key;
    });
    // The exception does not reach the taker, which gets nothing for this key, and the run carries
    // on to "good".
    EXPECT_EQ(ahead.take("bad"), std::nullopt);
    EXPECT_EQ(ahead.take("good"), "good");
    // The key that threw is not counted as left over.
    EXPECT_EQ(ahead.finish(), 0u);
}

TEST(MadeAheadThread, FinishWaitsForTheValueUnderWayAndMakesNoMore)
{
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<int> made{0};
    Ahead ahead;
    ahead.begin({"slow", "next", "last"}, [&](const std::string& key) {
        started = true;
        waitFor(release);
        ++made;
        return key;
    });
    // Without this wait, finish could come before the first value was started, and the count of
    // one made value would not hold.
    waitFor(started);
    std::thread releaser([&] {
        // Long enough for finish to be waiting when the first value ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        release = true;
    });
    // Counts all three keys: "slow", which was made but not taken, and the two that were never
    // made.
    EXPECT_EQ(ahead.finish(), 3u);
    releaser.join();
    EXPECT_EQ(made.load(), 1);
    EXPECT_EQ(ahead.take("next"), std::nullopt);
}

TEST(MadeAheadThread, ANewRunReplacesTheLastAndNothingBegunGivesNothing)
{
    Ahead ahead;
    EXPECT_EQ(ahead.take("a"), std::nullopt);
    EXPECT_EQ(ahead.finish(), 0u);
    ahead.begin({"a"}, [](const std::string& key) { return key + "1"; });
    ahead.begin({"a", "b"}, [](const std::string& key) { return key + "2"; });
    // The second begin came without a finish, and the value is "a2", so nothing of the first run
    // is left.
    EXPECT_EQ(ahead.take("a"), "a2");
    EXPECT_EQ(ahead.take("b"), "b2");
    // The destructor ends a run nobody finished.
    ahead.begin({"c"}, [](const std::string& key) { return key; });
}

} // namespace
