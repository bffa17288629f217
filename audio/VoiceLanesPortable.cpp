// Vectors pass only between inlined helpers (also those of the shared
// arithmetic's headers), whose calling convention then never shows.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "audio/VoiceLanes.h"

__attribute__((flatten)) void SimpleSynth::renderLanesPortable(SimpleSynth* const* live, int count,
                                                               float* buffer, int frames)
{
    LaneEntry::run<false>(live, count, buffer, frames);
}
