/*
 * Reads the steady clock as whole microseconds since its own epoch, so only differences between
 * readings mean anything.
 */
#include "app/SteadyTickSource.h"

#include <chrono>
#include <thread>

std::uint64_t SteadyTickSource::microseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void SteadyTickSource::sleep(std::uint64_t microseconds)
{
    // May last longer than asked.
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}
