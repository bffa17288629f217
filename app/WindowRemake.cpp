/*
 * Any text other than exactly 1 leaves the remake unforced.
 */
#include "app/WindowRemake.h"

#include "platform/Environment.h"

bool WindowRemake::forced()
{
    return environmentValue("ZARNOVEL_REMAKE_WINDOW") == "1";
}
