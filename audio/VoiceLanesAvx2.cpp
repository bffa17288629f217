// Vectors pass only between inlined helpers (also those of the shared
// arithmetic's headers), whose calling convention then never shows.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "audio/VoiceLanes.h"

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"), flatten)) void
SimpleSynth::renderLanesAvx2(SimpleSynth* const* live, int count, float* buffer, int frames)
{
    LaneEntry::run<true>(live, count, buffer, frames);
}
#endif
