// Vectors pass only between inlined helpers (also those of the shared
// arithmetic's headers), whose calling convention then never shows.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "audio/LadderLanes.h"

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"), flatten)) void lanes::stepChainsAvx2(FilterChain* chains, int count,
                                                                    int frames)
{
    if (count > fewChains) {
        stepChainsAvx2Many(chains, count, frames);
        return;
    }
    stepChains<true, 1, fewChains>(chains, count, frames);
}
#endif
