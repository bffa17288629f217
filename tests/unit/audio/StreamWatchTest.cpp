/*
 * Runs a real watch thread against a fake stream and checks what it calls, when, and what it
 * prints. The thread looks at the stream; on a stall it leaves it and tries to reopen it until a
 * try succeeds, quietening the abandoned one meanwhile. The fake records each of these steps under
 * one mutex and signals a condition variable, so the tests wait for events rather than for fixed
 * times. Output is compared once the watch has been destroyed.
 */
#include "audio/StreamWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A stream the test stalls at will; its reopening fails a given number of
// times, and can be held up.
class FakeStream : public StreamWatch::Target {
  public:
    bool stalled() override
    {
        const std::lock_guard<std::mutex> hold(mutex);
        ++looks;
        changed.notify_all();
        return stall;
    }
    void leave() override
    {
        const std::lock_guard<std::mutex> hold(mutex);
        ++leaves;
        leftAt = Clock::now();
        // Without this the first look after a successful reopening would find the stream stalled
        // again.
        stall = false;
        changed.notify_all();
    }
    bool reopen() override
    {
        std::unique_lock<std::mutex> lock(mutex);
        tries.push_back(Clock::now());
        reopening = true;
        changed.notify_all();
        // The wait lets go of the mutex, so a test can see reopening set and clear holdUp while
        // the try hangs here.
        changed.wait(lock, [&] { return !holdUp; });
        reopening = false;
        // With failures at 2 the tries give false, false, true, and later ones succeed too.
        const bool plays = failures == 0;
        if (!plays) --failures;
        if (plays) {
            ++opened;
            looksWhenOpened = looks;
        }
        changed.notify_all();
        return plays;
    }
    void quieten() override
    {
        const std::lock_guard<std::mutex> hold(mutex);
        ++quietenings;
    }

    // The condition runs with the mutex held, so it reads the fields directly and must not lock. A
    // false result means 20 seconds went by without it.
    template <class Condition> bool waitFor(Condition condition)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), condition);
    }
    // The flag has to be one of this stream's own, since it is this mutex that guards it.
    void set(bool& flag, bool value)
    {
        const std::lock_guard<std::mutex> hold(mutex);
        flag = value;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool stall = false;
    bool holdUp = false;
    bool reopening = false;
    int failures = 0;
    int looks = 0;
    int looksWhenOpened = 0;
    int leaves = 0;
    int opened = 0;
    int quietenings = 0;
    Clock::time_point leftAt;
    std::vector<Clock::time_point> tries;
};

const StreamWatch::Timing quick{milliseconds(5), milliseconds(60)};

std::string lines(std::initializer_list<const char*> each)
{
    std::string all;
    for (const char* line : each)
        all += std::string(line) + "\n";
    return all;
}

// Lost once: told, tried at once and then every retry period until it plays,
// told again; lost again later: the same once more.
TEST(StreamWatchThread, AStalledStreamIsGivenUpAndOpenedAgainUntilItPlays)
{
    const auto stream = std::make_shared<FakeStream>();
    std::ostringstream out;
    {
        StreamWatch watch(stream, out, quick);
        // Set before the stall is raised: the watch reopens only after seeing the stall, so its
        // first try already finds this count.
        stream->failures = 2;
        stream->set(stream->stall, true);
        ASSERT_TRUE(stream->waitFor([&] { return stream->opened == 1; }));
        {
            // Held in a block of its own because set() below takes the same mutex, which is not
            // recursive.
            const std::lock_guard<std::mutex> hold(stream->mutex);
            EXPECT_EQ(stream->leaves, 1);
            ASSERT_EQ(stream->tries.size(), 3u);
            EXPECT_LT(stream->tries[0] - stream->leftAt, quick.retry) << "the first try is at once";
            for (std::size_t k = 1; k < stream->tries.size(); ++k)
                EXPECT_GE(stream->tries[k] - stream->tries[k - 1], quick.retry) << k;
            EXPECT_GT(stream->quietenings, 0) << "the stream given up is looked after meanwhile";
        }

        stream->set(stream->stall, true);
        // Once it looks again, it has told what it found.
        ASSERT_TRUE(stream->waitFor(
            [&] { return stream->opened == 2 && stream->looks > stream->looksWhenOpened; }));
        // Declared after the watch, so it is released before the watch's destructor has to end the
        // thread.
        const std::lock_guard<std::mutex> hold(stream->mutex);
        EXPECT_EQ(stream->leaves, 2);
        EXPECT_EQ(stream->tries.size(), 4u);
    }
    // The two failed tries leave no line of their own.
    EXPECT_EQ(out.str(), lines({StreamWatch::lostLine, StreamWatch::backLine, StreamWatch::lostLine,
                                StreamWatch::backLine}));
}

TEST(StreamWatchThread, AStreamThatPlaysIsOnlyLookedAt)
{
    const auto stream = std::make_shared<FakeStream>();
    std::ostringstream out;
    {
        StreamWatch watch(stream, out, quick);
        ASSERT_TRUE(stream->waitFor([&] { return stream->looks >= 10; }));
    }
    const std::lock_guard<std::mutex> hold(stream->mutex);
    EXPECT_EQ(stream->leaves, 0);
    EXPECT_TRUE(stream->tries.empty());
    EXPECT_EQ(out.str(), "");
}

// The end of the game does not wait for a try held up in the sound library;
// the try ends later on its own, without a word, and the stream it holds
// lives until then.
TEST(StreamWatchThread, ItsEndDoesNotWaitForATryThatHangs)
{
    auto stream = std::make_shared<FakeStream>();
    auto out = std::make_shared<std::ostringstream>();
    stream->holdUp = true;
    auto watch = std::make_unique<StreamWatch>(stream, *out, quick);
    stream->set(stream->stall, true);
    // The thread is now inside reopen(), so the watch is destroyed in the middle of a try.
    ASSERT_TRUE(stream->waitFor([&] { return stream->reopening; }));
    const Clock::time_point ending = Clock::now();
    watch.reset();
    EXPECT_LT(Clock::now() - ending, StreamWatch::patience + milliseconds(1000));
    EXPECT_EQ(out->str(), lines({StreamWatch::lostLine}));

    std::weak_ptr<FakeStream> held = stream;
    // Neither this pointer nor the weak one owns the stream, so once the test drops its share,
    // expiry shows that the thread has let go.
    FakeStream* const raw = stream.get();
    stream.reset();
    ASSERT_FALSE(held.expired()) << "the watch's thread still holds its stream";
    raw->set(raw->holdUp, false);
    // Polled, because the stream's condition variable goes away together with the stream.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (!held.expired() && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_TRUE(held.expired()) << "the thread ended";
    // The released try succeeds, as failures is 0, yet backLine must not appear.
    EXPECT_EQ(out->str(), lines({StreamWatch::lostLine})) << "nothing told after the end";
}

} // namespace
