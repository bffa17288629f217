// Vectors pass only between inlined helpers (also those of the shared
// arithmetic's headers), whose calling convention then never shows.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "audio/LadderLanes.h"

// Everything inlined into the entries, so the chains' state stays in
// registers across the frames.
__attribute__((flatten)) void lanes::stepChainsPortable(FilterChain* chains, int count, int frames)
{
    if (count > fewChains) {
        stepChainsPortableMany(chains, count, frames);
        return;
    }
    stepChains<false, 1, fewChains>(chains, count, frames);
}
