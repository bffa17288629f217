#include "audio/ThreadParker.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#ifdef __unix__
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <time.h>
#endif

#ifdef __unix__
namespace {

// A real-time signal no library of the game uses.
int parkingSignal()
{
    return SIGRTMIN + 4;
}

std::atomic<std::uint64_t> parkingTarget{0};
std::atomic<bool> parkedOne{false};

// On the parked thread. With every signal blocked, sigsuspend never returns.
void sleepForGood(int)
{
    if (!pthread_equal(pthread_self(), static_cast<pthread_t>(parkingTarget.load()))) return;
    parkedOne.store(true);
    sigset_t none;
    sigfillset(&none);
    for (;;)
        sigsuspend(&none);
}

void installHandler()
{
    struct sigaction action {};
    action.sa_handler = sleepForGood;
    sigfillset(&action.sa_mask);
    sigaction(parkingSignal(), &action, nullptr);
}

} // namespace
#endif

bool ThreadParker::park(std::uint64_t thread)
{
#ifdef __unix__
    static std::once_flag installed;
    std::call_once(installed, installHandler);
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> hold(oneAtATime);
    parkingTarget.store(thread);
    parkedOne.store(false);
    // Holding standard error's lock, the thread is either between two
    // writes or waiting for the lock, never inside a write.
    flockfile(stderr);
    bool parked = false;
    if (pthread_kill(static_cast<pthread_t>(thread), parkingSignal()) == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!(parked = parkedOne.load()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    funlockfile(stderr);
    parkingTarget.store(0);
    return parked;
#else
    (void)thread;
    return false;
#endif
}

double ThreadParker::processorSeconds(std::uint64_t thread)
{
#ifdef __unix__
    clockid_t clock;
    timespec spent{};
    if (thread == 0 || pthread_getcpuclockid(static_cast<pthread_t>(thread), &clock) != 0 ||
        clock_gettime(clock, &spent) != 0)
        return -1.0;
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) / 1e9;
#else
    (void)thread;
    return -1.0;
#endif
}
