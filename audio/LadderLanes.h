#pragma once

#include "audio/LadderFilter.h"
#include "audio/LaneVectors.h"

#include <cstring>
#include <utility>

// The voices' filters side by side: four filters a chain, in doubles, as
// each voice's own LadderFilter computes them (ladder_math), the clearing
// included.
namespace lanes {

// A frame's filter coefficients for four lanes.
struct FilterCoefficients {
    Double4 p, k, r;
};

// One filter chain: four lanes of a group, their state, and where their
// frames are in the group's stretch (every `stride` floats). Between steps a
// pole's previous input is the last output of the pole before it, so y1 to
// y3 stand for the previous stage outputs too.
struct FilterChain {
    const int* sounding;
    float* source;
    const FilterCoefficients* coefficients;
    int stride;
    Mask4 inUse;
    Double4 y1, y2, y3, y4, oldX;
};

// What the filter's step needs beyond operators, for four doubles.
template <bool Avx2> struct LadderLaneOps {
    template <class M> LANE_INLINE static bool any(M m) { return anyOf<Avx2>(Mask4(m)); }
    // Not a number or infinite: the magnitude is not at most the largest
    // double.
    LANE_INLINE static Mask4 notFinite(Double4 y)
    {
        const Double4 magnitude = (Double4)((Mask4)y & 0x7fffffffffffffffLL);
        return ~(magnitude <= 1.7976931348623157e308);
    }
};

// One chain's filter step in one frame, lane by lane as the voice's own
// filter does it, clearing included. The output replaces the input.
template <bool Avx2> LANE_INLINE void stepChain(FilterChain& ch, int i)
{
    Int4 sounding;
    std::memcpy(&sounding, ch.sounding + i * ch.stride, sizeof sounding);
    if (!anyOf<Avx2>(sounding)) return;
    Float4 input;
    std::memcpy(&input, ch.source + i * ch.stride, sizeof input);
    const FilterCoefficients& co = ch.coefficients[i];
    ladder_math::Stages<Double4> s = {ch.y1, ch.y2, ch.y3, ch.y4,    ch.oldX,
                                      ch.y1, ch.y2, ch.y3, Double4{}};
    ladder_math::step<LadderLaneOps<Avx2>>(s, __builtin_convertvector(input, Double4), co.p, co.k,
                                           co.r);
    // Lanes that wait or have ended keep their filter as it was.
    const Mask4 commit = __builtin_convertvector(sounding, Mask4);
    ch.y1 = commit ? s.y1 : ch.y1;
    ch.y2 = commit ? s.y2 : ch.y2;
    ch.y3 = commit ? s.y3 : ch.y3;
    ch.y4 = commit ? s.y4 : ch.y4;
    ch.oldX = commit ? s.oldX : ch.oldX;
    const Float4 output = __builtin_convertvector(s.y4, Float4);
    std::memcpy(ch.source + i * ch.stride, &output, sizeof output);
}

// The chains of a render as locals while they step together: nothing the
// steps store can then change them behind the compiler's back.
template <int C> struct ChainSet {
    const int* sounding[C];
    float* source[C];
    const FilterCoefficients* coefficients[C];
    int stride[C];
    Mask4 inUse[C];
    Double4 y1[C], y2[C], y3[C], y4[C], oldX[C];

    LANE_INLINE void take(const FilterChain* chains)
    {
#pragma GCC unroll 16
        for (int c = 0; c < C; ++c) {
            sounding[c] = chains[c].sounding;
            source[c] = chains[c].source;
            coefficients[c] = chains[c].coefficients;
            stride[c] = chains[c].stride;
            inUse[c] = chains[c].inUse;
            y1[c] = chains[c].y1;
            y2[c] = chains[c].y2;
            y3[c] = chains[c].y3;
            y4[c] = chains[c].y4;
            oldX[c] = chains[c].oldX;
        }
    }
    LANE_INLINE void give(FilterChain* chains) const
    {
#pragma GCC unroll 16
        for (int c = 0; c < C; ++c) {
            chains[c].y1 = y1[c];
            chains[c].y2 = y2[c];
            chains[c].y3 = y3[c];
            chains[c].y4 = y4[c];
            chains[c].oldX = oldX[c];
        }
    }
};

// Every chain's step in one frame, each stage of all chains before the next
// stage: while one chain's stage waits for its previous stage, the others'
// go ahead. Lanes that do not sound keep their filter as it was (their
// outputs are not used).
//
// Without the clearing: when a sounding lane's filter needs it, the result
// is false and nothing has changed.
template <bool Avx2, int C> LANE_INLINE bool stepTogether(ChainSet<C>& chains, int i)
{
    Mask4 commit[C];
    Mask4 irregular{};
    // Stage 0 is the input x, stages 1 to 4 the four poles.
    Double4 stage[5][C];
#pragma GCC unroll 16
    for (int c = 0; c < C; ++c) {
        Int4 sounding, input;
        std::memcpy(&sounding, chains.sounding[c] + i * chains.stride[c], sizeof sounding);
        std::memcpy(&input, chains.source[c] + i * chains.stride[c], sizeof input);
        commit[c] = __builtin_convertvector(sounding, Mask4);
        irregular |= commit[c] ^ chains.inUse[c];
        // A silent lane's input may be anything; it computes with 0.
        const Float4 used = (Float4)(input & sounding);
        stage[0][c] =
            __builtin_convertvector(used, Double4) - chains.coefficients[c][i].r * chains.y4[c];
    }
    const Double4* const previousInput[4] = {chains.oldX, chains.y1, chains.y2, chains.y3};
    const Double4* const lastOutput[4] = {chains.y1, chains.y2, chains.y3, chains.y4};
#pragma GCC unroll 4
    for (int s = 1; s <= 4; ++s) {
#pragma GCC unroll 16
        for (int c = 0; c < C; ++c) {
            const FilterCoefficients& co = chains.coefficients[c][i];
            stage[s][c] = ladder_math::pole(stage[s - 1][c], previousInput[s - 1][c],
                                            lastOutput[s - 1][c], co.p, co.k);
        }
    }
    Double4(&X)[C] = stage[0];
    Double4(&N1)[C] = stage[1];
    Double4(&N2)[C] = stage[2];
    Double4(&N3)[C] = stage[3];
    Double4(&N4)[C] = stage[4];
    Mask4 trouble{};
#pragma GCC unroll 16
    for (int c = 0; c < C; ++c) {
        N4[c] = ladder_math::softClip(N4[c]);
        trouble |= ladder_math::clears<LadderLaneOps<Avx2>>(X[c], N4[c]) & commit[c];
    }
    if (anyOf<Avx2>(trouble)) return false;

    if (anyOf<Avx2>(irregular)) {
#pragma GCC unroll 16
        for (int c = 0; c < C; ++c) {
            chains.y1[c] = commit[c] ? N1[c] : chains.y1[c];
            chains.y2[c] = commit[c] ? N2[c] : chains.y2[c];
            chains.y3[c] = commit[c] ? N3[c] : chains.y3[c];
            chains.y4[c] = commit[c] ? N4[c] : chains.y4[c];
            chains.oldX[c] = commit[c] ? X[c] : chains.oldX[c];
        }
    } else {
#pragma GCC unroll 16
        for (int c = 0; c < C; ++c) {
            chains.y1[c] = N1[c];
            chains.y2[c] = N2[c];
            chains.y3[c] = N3[c];
            chains.y4[c] = N4[c];
            chains.oldX[c] = X[c];
        }
    }
#pragma GCC unroll 16
    for (int c = 0; c < C; ++c) {
        const Float4 output = __builtin_convertvector(N4[c], Float4);
        std::memcpy(chains.source[c] + i * chains.stride[c], &output, sizeof output);
    }
    return true;
}

// The frames of a stretch through every chain; a frame where some filter
// clears itself goes chain by chain instead.
template <bool Avx2, int C> LANE_INLINE void stepFrames(FilterChain* chains, int frames)
{
    ChainSet<C> set;
    set.take(chains);
    for (int i = 0; i < frames; ++i) {
        if (stepTogether<Avx2, C>(set, i)) continue;
        set.give(chains);
        for (int c = 0; c < C; ++c)
            stepChain<Avx2>(chains[c], i);
        set.take(chains);
    }
    set.give(chains);
}

// Built for each count of chains a render can have, 1 to maxChains, in
// parts of a few counts each: one function holding them all takes long to
// compile.
constexpr int maxChains = 9;

template <bool Avx2, int First, int... Offsets>
LANE_INLINE void stepChainsOf(FilterChain* chains, int count, int frames,
                              std::integer_sequence<int, Offsets...>)
{
    (void)((count == First + Offsets ? (stepFrames<Avx2, First + Offsets>(chains, frames), true)
                                     : false) ||
           ...);
}

// The step of `count` chains, for the counts First to Last.
template <bool Avx2, int First, int Last>
LANE_INLINE void stepChains(FilterChain* chains, int count, int frames)
{
    stepChainsOf<Avx2, First>(chains, count, frames,
                              std::make_integer_sequence<int, Last - First + 1>{});
}

// The filter step of `count` chains over `frames` frames, built for any
// x86-64 (or this processor) and for AVX2 (x86 only), in files of their own;
// the counts above fewChains have files of their own too.
constexpr int fewChains = 6;
void stepChainsPortable(FilterChain* chains, int count, int frames);
void stepChainsPortableMany(FilterChain* chains, int count, int frames);
#if defined(__x86_64__) || defined(__i386__)
void stepChainsAvx2(FilterChain* chains, int count, int frames);
void stepChainsAvx2Many(FilterChain* chains, int count, int frames);
#endif

} // namespace lanes
