// Displays and graphics cards these machines do not have: loaded with
// LD_PRELOAD into the real game, it stands in the window layer's
// SDL_GL_SwapBuffers (on either layer), calls the real one and then holds the
// game as ZARNOVEL_SWAP says (Xvfb's swaps never wait for anything):
//   vsync:HZ   until the next 1/HZ s boundary of the monotonic clock, as a
//              display with vertical sync holds a swap until its next refresh
//   slow:MS    MS ms longer, as a slow graphics card takes over each frame
// Unset or empty, the swaps are the real ones. ZARNOVEL_SWAP_LOG names a file
// that gets, for each swap, the monotonic clock in seconds when it returned.

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int64_t nanosecondsPerSecond = 1000000000;

enum class Mode { Plain, Vsync, Slow };

struct Pacing {
    Mode mode = Mode::Plain;
    std::int64_t value = 0; // Hz for vsync, ms for slow
};

Pacing readPacing()
{
    Pacing pacing;
    const char* text = std::getenv("ZARNOVEL_SWAP");
    if (!text || !*text) return pacing;
    char name[16] = {};
    long long value = 0;
    char rest = 0;
    if (std::sscanf(text, "%15[a-z]:%lld%c", name, &value, &rest) == 2 && value > 0) {
        if (std::strcmp(name, "vsync") == 0 && value <= 1000) pacing = {Mode::Vsync, value};
        if (std::strcmp(name, "slow") == 0 && value <= 10000) pacing = {Mode::Slow, value};
    }
    if (pacing.mode == Mode::Plain)
        std::fprintf(stderr, "swap pacer: ZARNOVEL_SWAP=%s is not vsync:HZ or slow:MS\n", text);
    return pacing;
}

std::int64_t now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return std::int64_t(time.tv_sec) * nanosecondsPerSecond + time.tv_nsec;
}

void sleepUntil(std::int64_t when)
{
    timespec time{};
    time.tv_sec = time_t(when / nanosecondsPerSecond);
    time.tv_nsec = long(when % nanosecondsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &time, nullptr) == EINTR) {
    }
}

// The next refresh after `time` of a display that refreshes `hz` times a
// second, its refreshes on whole multiples of 1/hz s of the monotonic clock.
std::int64_t nextRefresh(std::int64_t time, std::int64_t hz)
{
    const std::int64_t refresh = time * hz / nanosecondsPerSecond + 1;
    return (refresh * nanosecondsPerSecond + hz - 1) / hz;
}

void logSwap(std::int64_t time)
{
    static const int file = [] {
        const char* path = std::getenv("ZARNOVEL_SWAP_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    if (file < 0) return;
    char line[32];
    const int length =
        std::snprintf(line, sizeof line, "%lld.%09lld\n", (long long)(time / nanosecondsPerSecond),
                      (long long)(time % nanosecondsPerSecond));
    // One write a line: a line is never torn, even if the game is killed.
    if (write(file, line, std::size_t(length)) != length) return;
}

} // namespace

extern "C" void SDL_GL_SwapBuffers(void)
{
    static const auto swap = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
    static const Pacing pacing = readPacing();
    if (swap) swap();
    if (pacing.mode == Mode::Vsync) sleepUntil(nextRefresh(now(), pacing.value));
    if (pacing.mode == Mode::Slow) sleepUntil(now() + pacing.value * 1000000);
    logSwap(now());
}
