/*
 * Turns a count of steps into a minutes, seconds and milliseconds text, using integers only.
 */
#include "game/RunTime.h"

#include <cstdio>

void RunTime::format(std::int32_t steps, std::string& text)
{
    // Widened before multiplying, since the product can pass 32 bits; 4321 steps give 64815 ms,
    // written "1:04.815".
    const long long milliseconds = (long long)steps * stepMilliseconds;
    const long long minutes = milliseconds / 60000;
    const long long seconds = milliseconds / 1000 % 60;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld.%03lld", minutes, seconds,
                  milliseconds % 1000);
    text.assign(buffer);
}

std::string RunTime::text(std::int32_t steps)
{
    std::string text;
    format(steps, text);
    return text;
}
