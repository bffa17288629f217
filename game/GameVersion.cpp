/*
 * Returns the version text that a macro fixes at compile time.
 */
#include "game/GameVersion.h"

const char* GameVersion::text()
{
    return ZARNOVEL_VERSION;
}
