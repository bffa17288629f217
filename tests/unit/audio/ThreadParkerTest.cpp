#include "audio/ThreadParker.h"
#include "platform/QuietStandardError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

// As PortAudio's ALSA thread spins when its server has gone: a line on
// standard error, again and again. Parked, it takes no more processor time,
// and standard error is free for everyone else. The thread is never joined.
TEST(ThreadParkerThread, ASpinningThreadSleepsForGoodAndLeavesStandardErrorFree)
{
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer hands a signal to a thread only once it enters one of
    // its wrappers, which a thread waiting for standard error's lock never
    // does.
    GTEST_SKIP() << "signals wait for ThreadSanitizer's wrappers";
#endif
    static std::atomic<std::uint64_t> spinner{0};
    static std::atomic<unsigned long> rounds{0};
    const QuietStandardError quiet;
    std::thread([] {
        spinner.store(static_cast<std::uint64_t>(pthread_self()));
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        for (;;) {
            std::fprintf(stderr, "Expression 'ready' failed\n");
            // A call of the system besides, as the library's loop makes.
            if (write(nowhere, "", 0) < 0) break;
            rounds.fetch_add(1);
        }
    }).detach();
    while (rounds.load() < 1000)
        std::this_thread::sleep_for(milliseconds(1));

    ASSERT_TRUE(ThreadParker::park(spinner.load()));
    const unsigned long parkedAt = rounds.load();
    const double spent = ThreadParker::processorSeconds(spinner.load());
    ASSERT_GE(spent, 0.0);
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_LE(rounds.load(), parkedAt + 1) << "it spins on";
    EXPECT_LT(ThreadParker::processorSeconds(spinner.load()) - spent, 0.01);
    EXPECT_GT(std::fprintf(stderr, "a line after it\n"), 0) << "standard error is free";
}

TEST(ThreadParker, ProcessorTimeOfAThread)
{
    const auto self = static_cast<std::uint64_t>(pthread_self());
    const double before = ThreadParker::processorSeconds(self);
    ASSERT_GE(before, 0.0);
    volatile double sum = 0.0;
    for (int i = 0; i < 5'000'000; ++i)
        sum = sum + i;
    EXPECT_GT(ThreadParker::processorSeconds(self), before);
    EXPECT_LT(ThreadParker::processorSeconds(0), 0.0) << "no thread, no time";
}

} // namespace
