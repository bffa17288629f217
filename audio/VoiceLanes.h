#pragma once

#include "audio/LadderLanes.h"
#include "audio/LaneFilters.h"
#include "audio/LaneVectors.h"
#include "audio/SimpleSynth.h"
#include "audio/VoiceFrame.h"
#include "audio/WaveTables.h"

#include <algorithm>
#include <cstring>
#include <limits>

// Voices side by side: the frames of four or eight voices at once, the same
// operations as one voice's (voice_frame, voice_arithmetic), so the voices
// share instructions. A group renders a stretch of frames with its state in
// locals and sets each frame's outputs aside; they are then added to the
// buffer frame by frame in voice order, the same sums as one voice after
// another.

namespace lanes {

// Frames a group renders before its outputs go into the buffer.
constexpr int stretchFrames = 64;

} // namespace lanes

template <int W, bool Avx2> struct SimpleSynth::Lanes {
    typedef typename lanes::LaneTypes<W>::F F;
    typedef typename lanes::LaneTypes<W>::I I;
    typedef unsigned U __attribute__((vector_size(4 * W)));
    typedef lanes::Float4 Float4;
    typedef lanes::Float8 Float8;
    static constexpr int H = W / 4; // filter chains of four lanes
    static constexpr int stretchFrames = lanes::stretchFrames;
    static constexpr float length = static_cast<float>(WaveTables::tableLength);

    SimpleSynth* voice[W];
    int used = 0;
    // What the frames change; lanes that have sounded, and lanes silenced
    // for a sample that was not finite.
    voice_frame::Motion<F, I, I> motion{};
    I touched{}, cleared{};
    lanes::LaneFilters<W, Avx2, lanes::stretchFrames> filters;
    // Each lane's sound, fixed for the render call: the voices side by side
    // may belong to different instruments.
    voice_frame::Sound<F, I> sound{};
    I quadOffset{};
    // The frame of the stretch where a lane was silenced.
    I silencedAt{};

    // What the shared arithmetic needs beyond operators (see NumberOps.h).
    template <class Mask> LANE_INLINE static bool any(const Mask& m)
    {
        return lanes::anyOf<Avx2>(m);
    }
    LANE_INLINE static I mask(I m) { return m; }
    LANE_INLINE static bool all(I m) { return !any(I(~m)); }
    LANE_INLINE static F magnitude(F x) { return (F)((I)x & 0x7fffffff); }
    LANE_INLINE static F powerOfTwo(F k)
    {
        return (F)((U)(__builtin_convertvector(k, I) + 127) << 23);
    }
    LANE_INLINE static I truncate(F x) { return __builtin_convertvector(x, I); }
    LANE_INLINE static F toFloat(I n) { return __builtin_convertvector(n, F); }
    template <class Function> LANE_INLINE static F eachLane(F a, F b, Function f)
    {
        F result;
        for (int j = 0; j < W; ++j)
            result[j] = f(a[j], b[j]);
        return result;
    }

    LANE_INLINE static F splat(float v) { return F{} + v; }

    // The table values at each lane's position n = trunc(phase), from the
    // interleaved quads: saw[n], saw[n + 1], square[n], square[n + 1]. One
    // load a lane, then a transpose.
    struct Quads {
        const float* quads;
        I offset;
        LANE_INLINE voice_frame::TablePoints<F> at(I n) const
        {
            const I start = offset + n * WaveTables::quadStride;
            Float4 a[W];
            for (int j = 0; j < W; ++j)
                std::memcpy(&a[j], quads + start[j], sizeof a[j]);
            F t[4];
            if constexpr (W == 4) {
                lanes::transpose4x4(a, t);
            } else {
                lanes::transpose8x4(a, t);
            }
            return {t[0], t[1], t[2], t[3]};
        }
    };

    // Lanes past `count` copy the first voice; they never sound and are
    // never stored.
    void load(SimpleSynth* const* voices, int count, const float* tables)
    {
        used = count;
        for (int j = 0; j < W; ++j) {
            const bool in = j < count;
            SimpleSynth* v = in ? voices[j] : voices[0];
            voice[j] = v;
            const Block& b = v->derivedBlock();
            const Motion& m = v->motion;
            motion.live[j] = in && m.live ? -1 : 0;
            motion.pending[j] = m.pending ? -1 : 0;
            motion.countdown[j] = m.countdown;
            motion.noteTime[j] = m.noteTime;
            motion.phase1[j] = m.phase1;
            motion.phase2[j] = m.phase2;
            touched[j] = 0;
            cleared[j] = 0;
            sound.timeStep[j] = b.timeStep;
            sound.L[j] = b.L;
            sound.A[j] = b.A;
            sound.R[j] = b.R;
            sound.S[j] = b.S;
            sound.FA[j] = b.FA;
            sound.FR[j] = b.FR;
            sound.FS[j] = b.FS;
            sound.ampAttackShape[j] = b.ampAttackShape;
            sound.ampReleaseShape[j] = b.ampReleaseShape;
            sound.filterAttackShape[j] = b.filterAttackShape;
            sound.filterReleaseShape[j] = b.filterReleaseShape;
            sound.increment1[j] = b.increment1;
            sound.increment2[j] = b.increment2;
            sound.base[j] = b.base;
            sound.waveAmount[j] = b.waveAmount;
            sound.detunedAmount[j] = b.detunedAmount;
            sound.filterEnvAmount[j] = b.filterEnvAmount;
            sound.distGain[j] = b.distGain;
            sound.detuned[j] = b.detuned ? -1 : 0;
            // The square band always goes with the saw band.
            const int band = static_cast<int>(v->sawTable - tables) / WaveTables::tableLength;
            quadOffset[j] = band * WaveTables::quadStride * WaveTables::tableLength;
            filters.load(j, in, v->filter.state(), v->filterRes);
        }
    }

    void store() const
    {
        for (int j = 0; j < used; ++j) {
            SimpleSynth* v = voice[j];
            Motion& m = v->motion;
            m = {motion.live[j] != 0, motion.pending[j] != 0, motion.countdown[j],
                 motion.noteTime[j],  motion.phase1[j],       motion.phase2[j]};
            v->filter.setState(filters.state(j, touched[j] != 0, v->filter.state().x));
            if (cleared[j]) v->silence(m);
        }
    }

    // A stretch of frames between the passes. Three passes: the envelopes
    // and oscillators, whose frames hardly depend on each other; the
    // filter, whose frames do, for two groups at a time; the drive. Kept
    // apart, each pass lets the processor work on several frames (or
    // filters) at once.
    struct Stretch {
        F amplitude[stretchFrames], source[stretchFrames], cutoffs[stretchFrames];
        I soundingAt[stretchFrames];
        lanes::FilterCoefficients coefficients[H][stretchFrames];
        int rendered = 0;
        // The phases before the stretch's first frame.
        F phase1, phase2;
    };

    // First pass over up to `frames` frames: delays, envelopes, oscillators
    // and cutoffs. Past `rendered` no lane sounds any more.
    LANE_INLINE void oscillate(const float* quads, Stretch& st, int frames)
    {
        voice_frame::Motion<F, I, I> m = motion;
        I touchedL = touched;
        const bool wild = voice_frame::wild<Lanes>(m, sound, length);
        const Quads tables{quads, quadOffset};
        st.phase1 = m.phase1;
        st.phase2 = m.phase2;
        int rendered = 0;
        for (; rendered < frames; ++rendered) {
            const int i = rendered;
            if (!any(m.live)) break;
            voice_frame::Source<F> out{};
            const I sounding = voice_frame::frame<Lanes>(m, sound, tables, length, wild, out);
            st.soundingAt[i] = sounding;
            if (!any(sounding)) continue;
            touchedL |= sounding;
            st.amplitude[i] = out.amplitude;
            st.source[i] = out.oscillator;
            st.cutoffs[i] = out.cutoffHz;
        }

        for (int i = rendered; i < frames; ++i)
            st.soundingAt[i] = I{};
        st.rendered = rendered;
        motion = m;
        touched = touchedL;
    }

    LANE_INLINE void computeCoefficients(Stretch& st)
    {
        filters.computeCoefficients(st.soundingAt, st.cutoffs, st.rendered, st.coefficients);
    }

    int addChains(lanes::FilterChain* chains, Stretch& st) const
    {
        return filters.addChains(chains, st.soundingAt, st.source, st.coefficients);
    }

    // A frame's outputs: the drive and the amplitude. A lane that adds
    // nothing adds -0.0, which leaves every sum as it is. A lane whose
    // sample is not finite adds nothing from there on and is silenced.
    LANE_INLINE F output(const Stretch& st, int i)
    {
        const F sample =
            voice_arithmetic::output<Lanes>(sound.distGain, st.source[i], st.amplitude[i]);
        const I finite = (F)((I)sample & 0x7fffffff) <= std::numeric_limits<float>::max();
        const I silenced = st.soundingAt[i] & ~finite & ~cleared;
        silencedAt = silenced ? I{} + i : silencedAt;
        cleared |= silenced;
        return (st.soundingAt[i] & ~cleared) ? sample : splat(-0.0f);
    }

    // A lane silenced in this stretch keeps the phases of the frame where it
    // was: the frames after it were computed ahead and are dropped. Not
    // inlined, so the mask comes by reference: a vector by value would pass
    // differently into the AVX2 build.
    void stopPhases(const Stretch& st, const I& silenced)
    {
        for (int j = 0; j < used; ++j) {
            if (!silenced[j]) continue;
            int frames = 0;
            for (int i = 0; i <= silencedAt[j]; ++i)
                frames += st.soundingAt[i][j] != 0 ? 1 : 0;
            float phase1 = st.phase1[j], phase2 = st.phase2[j];
            voice_frame::replayPhases(phase1, phase2, sound.increment1[j], sound.increment2[j],
                                      length, frames);
            motion.phase1[j] = phase1;
            motion.phase2[j] = phase2;
        }
    }

    // Third pass: the outputs added to the buffer in lane order, each sample
    // as left and right. Eight frames at a time: their sums do not depend on
    // each other.
    LANE_INLINE void driveInto(const Stretch& st, float* buffer)
    {
        const I clearedBefore = cleared;
        int i = 0;
        for (; i + 8 <= st.rendered; i += 8) {
            I sounding{};
            for (int f = 0; f < 8; ++f)
                sounding |= st.soundingAt[i + f];
            if (!any(sounding)) continue;
            F outputs[8];
            for (int f = 0; f < 8; ++f)
                outputs[f] = output(st, i + f);
            // Each lane's outputs of the eight frames in one vector.
            Float8 perLane[W];
            if constexpr (W == 4) {
                Float4 quarters[2][4];
                lanes::transpose4x4(outputs, quarters[0]);
                lanes::transpose4x4(outputs + 4, quarters[1]);
                for (int j = 0; j < 4; ++j)
                    perLane[j] = __builtin_shufflevector(quarters[0][j], quarters[1][j], 0, 1, 2, 3,
                                                         4, 5, 6, 7);
            } else {
                lanes::transpose8x8(outputs, perLane);
            }
            Float8 first, second;
            std::memcpy(&first, buffer + 2 * i, sizeof first);
            std::memcpy(&second, buffer + 2 * i + 8, sizeof second);
            for (int j = 0; j < used; ++j) {
                first += __builtin_shufflevector(perLane[j], perLane[j], 0, 0, 1, 1, 2, 2, 3, 3);
                second += __builtin_shufflevector(perLane[j], perLane[j], 4, 4, 5, 5, 6, 6, 7, 7);
            }
            std::memcpy(buffer + 2 * i, &first, sizeof first);
            std::memcpy(buffer + 2 * i + 8, &second, sizeof second);
        }
        for (; i < st.rendered; ++i) {
            if (!any(st.soundingAt[i])) continue;
            const F out = output(st, i);
            float left = buffer[2 * i];
            float right = buffer[2 * i + 1];
            for (int j = 0; j < used; ++j) {
                left += out[j];
                right += out[j];
            }
            buffer[2 * i] = left;
            buffer[2 * i + 1] = right;
        }
        const I silenced = cleared & ~clearedBefore;
        if (any(silenced)) stopPhases(st, silenced);
        motion.live &= ~cleared;
    }
};

// Eight lanes a group, the last four or fewer voices in a group of four:
// with few voices eight lanes cost more. Everything is inlined into the two
// entries built from this (for AVX2 and for any x86-64), but the filter
// chains' step, which has entries of its own.
struct SimpleSynth::LaneEntry {
    template <bool Avx2>
    LANE_INLINE static void run(SimpleSynth* const* live, int count, float* buffer, int frames)
    {
        typedef Lanes<8, Avx2> Group;
        typedef Lanes<4, Avx2> Rest;
        constexpr int stretchFrames = lanes::stretchFrames;
        const float* tables = WaveTables::instance().table(0);
        const float* quads = WaveTables::instance().quads(0);
        Group groups[4];
        Rest rest;
        int groupCount = 0, first = 0;
        while (count - first > 4 && groupCount < 4) {
            const int n = std::min(8, count - first);
            groups[groupCount++].load(live + first, n, tables);
            first += n;
        }
        const bool hasRest = first < count;
        if (hasRest) rest.load(live + first, std::min(4, count - first), tables);

        typename Group::Stretch stretches[4];
        typename Rest::Stretch restStretch;
        lanes::FilterChain chains[4 * Group::H + Rest::H];
        int chainCount = 0;
        for (int g = 0; g < groupCount; ++g)
            chainCount += groups[g].addChains(chains + chainCount, stretches[g]);
        if (hasRest) chainCount += rest.addChains(chains + chainCount, restStretch);

        for (int start = 0; start < frames; start += stretchFrames) {
            const int n = std::min(stretchFrames, frames - start);
            for (int g = 0; g < groupCount; ++g) {
                groups[g].oscillate(quads, stretches[g], n);
                groups[g].computeCoefficients(stretches[g]);
            }
            if (hasRest) {
                rest.oscillate(quads, restStretch, n);
                rest.computeCoefficients(restStretch);
            }
            // Past the last frame any group renders, no lane sounds.
            int sounding = hasRest ? restStretch.rendered : 0;
            for (int g = 0; g < groupCount; ++g)
                sounding = std::max(sounding, stretches[g].rendered);
            stepChains<Avx2>(chains, chainCount, sounding);
            float* part = buffer + 2 * start;
            for (int g = 0; g < groupCount; ++g)
                groups[g].driveInto(stretches[g], part);
            if (hasRest) rest.driveInto(restStretch, part);
        }
        for (int g = 0, c = 0; g < groupCount; ++g, c += Group::H)
            groups[g].filters.takeChains(chains + c);
        if (hasRest) rest.filters.takeChains(chains + groupCount * Group::H);
        for (int g = 0; g < groupCount; ++g)
            groups[g].store();
        if (hasRest) rest.store();
    }

    template <bool Avx2> static void stepChains(lanes::FilterChain* chains, int count, int frames)
    {
#if defined(__x86_64__) || defined(__i386__)
        if constexpr (Avx2) {
            lanes::stepChainsAvx2(chains, count, frames);
            return;
        }
#endif
        lanes::stepChainsPortable(chains, count, frames);
    }
};
