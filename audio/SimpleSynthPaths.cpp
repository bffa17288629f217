#include "audio/SimpleSynth.h"

#include <atomic>

// The choice between the ways of rendering several voices.

namespace {

std::atomic<SimpleSynth::Path> forcedPath{SimpleSynth::Path::automatic};

// Chosen once, before any audio runs. A run-time choice instead of an ifunc,
// which the sanitizers' runtimes do not survive.
#if defined(__x86_64__) || defined(__i386__)
const bool laneAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

} // namespace

void SimpleSynth::renderInLanes(SimpleSynth* const* live, int count, float* buffer, int frames,
                                bool avx2)
{
#if defined(__x86_64__) || defined(__i386__)
    if (avx2) {
        renderLanesAvx2(live, count, buffer, frames);
        return;
    }
#else
    (void)avx2;
#endif
    renderLanesPortable(live, count, buffer, frames);
}

bool SimpleSynth::hasAvx2()
{
#if defined(__x86_64__) || defined(__i386__)
    return laneAvx2;
#else
    return false;
#endif
}

void SimpleSynth::forcePath(Path path)
{
    forcedPath.store(path, std::memory_order_relaxed);
}

void SimpleSynth::renderVoices(SimpleSynth* const* voices, int count, float* buffer, int frames)
{
    constexpr int group = 32;
    if (frames < 1) return;
    for (int first = 0; first < count; first += group) {
        SimpleSynth* live[group];
        int n = 0;
        for (int j = first; j < count && j < first + group; ++j) {
            if (voices[j]->isActive()) live[n++] = voices[j];
        }
        // Side by side pays off from two voices and a few frames on; all
        // ways give the same samples.
        const Path path = forcedPath.load(std::memory_order_relaxed);
        if (path == Path::oneByOne) {
            renderOneByOne(live, n, buffer, frames);
        } else if (n >= 2 && frames >= 16) {
            renderInLanes(live, n, buffer, frames, path != Path::portableLanes && hasAvx2());
        } else if (n == 1 && frames >= 16) {
            live[0]->renderAlone(buffer, frames);
        } else {
            renderOneByOne(live, n, buffer, frames);
        }
    }
}
