// Vectors pass only between inlined helpers (also those of the shared
// arithmetic's headers), whose calling convention then never shows.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "audio/LadderLanes.h"

__attribute__((flatten)) void lanes::stepChainsPortableMany(FilterChain* chains, int count,
                                                            int frames)
{
    stepChains<false, fewChains + 1, maxChains>(chains, count, frames);
}
