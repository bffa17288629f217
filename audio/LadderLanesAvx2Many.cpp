// Vectors pass only between inlined helpers (also those of the shared
// arithmetic's headers), whose calling convention then never shows.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "audio/LadderLanes.h"

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"), flatten)) void lanes::stepChainsAvx2Many(FilterChain* chains,
                                                                        int count, int frames)
{
    stepChains<true, fewChains + 1, maxChains>(chains, count, frames);
}
#endif
