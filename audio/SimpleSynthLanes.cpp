// Vectors pass only between inlined helpers (also those of the shared
// arithmetic's headers).
#pragma GCC diagnostic ignored "-Wpsabi"

#include "audio/SimpleSynth.h"

#include "audio/VoiceArithmetic.h"
#include "audio/WaveTables.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

// The voices side by side: the lane types, the grouped render and the
// choice between the ways of rendering several voices.
//
// The same operations as step(), each on four or eight voices at once (GCC
// vector types), so the voices share instructions; the filter's doubles go
// four at a time. A group renders a stretch of frames with its state in
// locals and sets each frame's outputs aside; they are then added to the
// buffer frame by frame in voice order, the same sums as one voice after
// another. Everything is inlined into the one function that is built for
// two instruction sets.

#define LANE_INLINE [[gnu::always_inline]] inline

namespace {

std::atomic<SimpleSynth::Path> forcedPath{SimpleSynth::Path::automatic};

// Frames a group renders before its outputs go into the buffer.
constexpr int stretchFrames = 64;

typedef float Float4 __attribute__((vector_size(16)));
typedef float Float8 __attribute__((vector_size(32)));
typedef int Int4 __attribute__((vector_size(16)));
typedef int Int8 __attribute__((vector_size(32)));
typedef double Double4 __attribute__((vector_size(32)));
typedef long long Mask4 __attribute__((vector_size(32)));

template <int W> struct LaneTypes;
template <> struct LaneTypes<4> {
    typedef Float4 F;
    typedef Int4 I;
};
template <> struct LaneTypes<8> {
    typedef Float8 F;
    typedef Int8 I;
};

// Chosen once, before any audio runs.
#if defined(__x86_64__) || defined(__i386__)
const bool laneAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

template <class Mask> LANE_INLINE bool anyPlain(const Mask& m)
{
    constexpr int count = static_cast<int>(sizeof(Mask) / sizeof(m[0]));
    auto bits = m[0];
    for (int j = 1; j < count; ++j)
        bits |= m[j];
    return bits != 0;
}

// The AVX2 forms are not forced inline: they inline into the AVX2 entry
// (which flattens), never into code built for any x86-64.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) inline bool anyAvx2(const Int8& m)
{
    return __builtin_ia32_movmskps256((Float8)m) != 0;
}
__attribute__((target("avx2"))) inline bool anyAvx2(const Int4& m)
{
    return __builtin_ia32_movmskps((Float4)m) != 0;
}
__attribute__((target("avx2"))) inline bool anyAvx2(const Mask4& m)
{
    return __builtin_ia32_movmskpd256((Double4)m) != 0;
}
#endif

template <bool Avx2, class Mask> LANE_INLINE bool anyOf(const Mask& m)
{
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (Avx2) return anyAvx2(m);
#endif
    return anyPlain(m);
}

// A frame's filter coefficients for four lanes.
struct FilterCoefficients {
    Double4 p, k, r;
};

// One filter chain: four lanes of a group, their state, and where their
// frames are in the group's stretch (every `stride` floats).
struct FilterChain {
    const int* sounding;
    float* source;
    const FilterCoefficients* coefficients;
    int stride;
    Mask4 inUse;
    Double4 y1, y2, y3, y4, oldX;
};

LANE_INLINE void clearWhere(Mask4 m, Double4& a, Double4& b, Double4& c, Double4& d, Double4& e)
{
    const Double4 zero{};
    a = m ? zero : a;
    b = m ? zero : b;
    c = m ? zero : c;
    d = m ? zero : d;
    e = m ? zero : e;
}

// One chain's filter step in one frame, lane by lane as the voice's own
// filter does it, clearing included. The output replaces the input.
template <bool Avx2> LANE_INLINE void stepChain(FilterChain& ch, int i)
{
    Int4 sounding;
    std::memcpy(&sounding, ch.sounding + i * ch.stride, sizeof sounding);
    if (!anyOf<Avx2>(sounding)) return;
    Float4 input;
    std::memcpy(&input, ch.source + i * ch.stride, sizeof input);
    const Mask4 commit = __builtin_convertvector(sounding, Mask4);
    const Double4 p = ch.coefficients[i].p, k = ch.coefficients[i].k, r = ch.coefficients[i].r;
    const Double4 y1 = ch.y1, y2 = ch.y2, y3 = ch.y3, y4 = ch.y4, oldX = ch.oldX;

    const Double4 X = __builtin_convertvector(input, Double4) - r * y4;
    // First without the clearing; only when some lane would have
    // cleared, the step again with it.
    Double4 N1 = ladder_math::pole(X, oldX, y1, p, k);
    Double4 N2 = ladder_math::pole(N1, y1, y2, p, k);
    Double4 N3 = ladder_math::pole(N2, y2, y3, p, k);
    Double4 N4 = ladder_math::pole(N3, y3, y4, p, k);
    const Double4 soft = ladder_math::softClip(N4);
    const Mask4 trouble =
        (X == -HUGE_VAL) | (N4 != N4) | (soft == HUGE_VAL) | (soft == -HUGE_VAL) | (soft != soft);
    N4 = soft;
    if (anyOf<Avx2>(trouble)) {
        // Here the previous stage outputs may be cleared apart from
        // the stage outputs.
        N1 = y1, N2 = y2, N3 = y3, N4 = y4;
        Double4 NX = oldX, M1 = y1, M2 = y2, M3 = y3;
        const Mask4 blownIn = X == -HUGE_VAL;
        if (anyOf<Avx2>(blownIn)) {
            clearWhere(blownIn, N1, N2, N3, N4, NX);
            clearWhere(blownIn, M1, M2, M3, M3, M3);
        }
        N1 = ladder_math::pole(X, NX, N1, p, k);
        N2 = ladder_math::pole(N1, M1, N2, p, k);
        N3 = ladder_math::pole(N2, M2, N3, p, k);
        N4 = ladder_math::pole(N3, M3, N4, p, k);
        const Mask4 notANumber = N4 != N4;
        if (anyOf<Avx2>(notANumber)) clearWhere(notANumber, N1, N2, N3, N4, NX);
        N4 = ladder_math::softClip(N4);
        const Mask4 notFinite = (N4 == HUGE_VAL) | (N4 == -HUGE_VAL) | (N4 != N4);
        if (anyOf<Avx2>(notFinite)) clearWhere(notFinite, N1, N2, N3, N4, NX);
    }

    // Lanes that wait or have ended keep their filter as it was.
    if (anyOf<Avx2>(Mask4(ch.inUse & ~commit))) {
        ch.y1 = commit ? N1 : y1;
        ch.y2 = commit ? N2 : y2;
        ch.y3 = commit ? N3 : y3;
        ch.y4 = commit ? N4 : y4;
        ch.oldX = commit ? X : oldX;
    } else {
        ch.y1 = N1;
        ch.y2 = N2;
        ch.y3 = N3;
        ch.y4 = N4;
        ch.oldX = X;
    }
    const Float4 output = __builtin_convertvector(N4, Float4);
    std::memcpy(ch.source + i * ch.stride, &output, sizeof output);
}

// Every chain's step in one frame, each stage of all chains before the next
// stage: while one chain's stage waits for its previous stage, the others'
// go ahead. Lanes that do not sound keep their filter as it was (their
// outputs are not used). When a sounding lane's filter needs its clearing,
// false, with nothing changed.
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
    // Each pole from the one before, its previous input and its own last
    // output (between steps a pole's previous input is the last output of the
    // pole before it).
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
    // Not a number at the last stage stays so through the soft clip, so a
    // finite soft clip and a finite input mean no clearing.
    Mask4 trouble{};
#pragma GCC unroll 16
    for (int c = 0; c < C; ++c) {
        N4[c] = ladder_math::softClip(N4[c]);
        const Double4 magnitude = (Double4)((Mask4)N4[c] & 0x7fffffffffffffffLL);
        trouble |= ((X[c] == -HUGE_VAL) | ~(magnitude <= 1.7976931348623157e308)) & commit[c];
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

// The filter step of every chain, frame after frame, built for each count
// of chains a render can have.
template <bool Avx2, int... Counts>
LANE_INLINE void stepChainsOf(FilterChain* chains, int count, int frames,
                              std::integer_sequence<int, Counts...>)
{
    (void)((count == Counts + 1 ? (stepFrames<Avx2, Counts + 1>(chains, frames), true) : false) ||
           ...);
}

template <bool Avx2> LANE_INLINE void stepChains(FilterChain* chains, int count, int frames)
{
    stepChainsOf<Avx2>(chains, count, frames, std::make_integer_sequence<int, 9>{});
}

} // namespace

template <int W, bool Avx2> struct SimpleSynth::Lanes {
    typedef typename LaneTypes<W>::F F;
    typedef typename LaneTypes<W>::I I;
    typedef unsigned U __attribute__((vector_size(4 * W)));
    static constexpr int H = W / 4; // filter halves of four doubles

    SimpleSynth* voice[W];
    int used = 0;
    // What the frames change.
    I live{}, delayPending{}, delaySamples{}, touched{}, cleared{};
    F noteTime{}, phase1{}, phase2{};
    // Between steps a filter's previous stage outputs equal its stage
    // outputs, so y1 to y3 stand for both.
    Double4 cutoff[H]{}, resonance[H]{}, y1[H]{}, y2[H]{}, y3[H]{}, y4[H]{}, oldX[H]{}, r[H]{},
        p[H]{}, k[H]{};
    // Each lane's sound, fixed for the render call: the voices side by side
    // may belong to different instruments.
    I quadOffset{}, detuned{};
    F increment1{}, increment2{}, L{}, A{}, R{}, S{}, FA{}, FR{}, FS{}, ampAttackShape{},
        ampReleaseShape{}, filterAttackShape{}, filterReleaseShape{}, base{}, waveAmount{},
        detunedAmount{}, filterEnvAmount{}, distGain{}, timeStep{};
    Double4 filterRes[H]{};
    Mask4 inUse[H]{};
    I inUseLanes{};
    // Each lane's filter cutoff as the float it came from (where it is
    // one), and whether its resonance is still to be set.
    F cutoffFloat{};
    I cutoffExact{}, resonanceDiffers{};

    template <class Mask> LANE_INLINE static bool any(const Mask& m) { return anyOf<Avx2>(m); }

    LANE_INLINE static F splat(float v) { return F{} + v; }

    // Lanes 0-3 (h = 0) or 4-7 (h = 1) of a float or mask vector.
    template <class V> LANE_INLINE static auto quarter(V v, int h)
    {
        if constexpr (W == 4) {
            (void)h;
            return v;
        } else {
            return h == 0 ? __builtin_shufflevector(v, v, 0, 1, 2, 3)
                          : __builtin_shufflevector(v, v, 4, 5, 6, 7);
        }
    }

    // What the shared arithmetic needs beyond operators (see NumberOps.h).
    LANE_INLINE static F magnitude(F x) { return (F)((I)x & 0x7fffffff); }
    LANE_INLINE static F powerOfTwo(F k)
    {
        return (F)((U)(__builtin_convertvector(k, I) + 127) << 23);
    }

    // The table values at each lane's position n = trunc(phase), from the
    // interleaved quads: saw[n], saw[n + 1], square[n], square[n + 1]. One
    // load a lane, then a transpose.
    struct Quad {
        F sawHere, sawThere, squareHere, squareThere;
    };
    LANE_INLINE static Quad readQuads(const float* quads, I offset, I n)
    {
        const I start = offset + n * WaveTables::quadStride;
        Float4 a[W];
        for (int j = 0; j < W; ++j)
            std::memcpy(&a[j], quads + start[j], sizeof a[j]);
        if constexpr (W == 4) {
            const Float4 t0 = __builtin_shufflevector(a[0], a[1], 0, 4, 1, 5);
            const Float4 t1 = __builtin_shufflevector(a[0], a[1], 2, 6, 3, 7);
            const Float4 t2 = __builtin_shufflevector(a[2], a[3], 0, 4, 1, 5);
            const Float4 t3 = __builtin_shufflevector(a[2], a[3], 2, 6, 3, 7);
            return {__builtin_shufflevector(t0, t2, 0, 1, 4, 5),
                    __builtin_shufflevector(t0, t2, 2, 3, 6, 7),
                    __builtin_shufflevector(t1, t3, 0, 1, 4, 5),
                    __builtin_shufflevector(t1, t3, 2, 3, 6, 7)};
        } else {
            const F r0 = __builtin_shufflevector(a[0], a[4], 0, 1, 2, 3, 4, 5, 6, 7);
            const F r1 = __builtin_shufflevector(a[1], a[5], 0, 1, 2, 3, 4, 5, 6, 7);
            const F r2 = __builtin_shufflevector(a[2], a[6], 0, 1, 2, 3, 4, 5, 6, 7);
            const F r3 = __builtin_shufflevector(a[3], a[7], 0, 1, 2, 3, 4, 5, 6, 7);
            const F t0 = __builtin_shufflevector(r0, r1, 0, 8, 1, 9, 4, 12, 5, 13);
            const F t1 = __builtin_shufflevector(r0, r1, 2, 10, 3, 11, 6, 14, 7, 15);
            const F t2 = __builtin_shufflevector(r2, r3, 0, 8, 1, 9, 4, 12, 5, 13);
            const F t3 = __builtin_shufflevector(r2, r3, 2, 10, 3, 11, 6, 14, 7, 15);
            return {__builtin_shufflevector(t0, t2, 0, 1, 8, 9, 4, 5, 12, 13),
                    __builtin_shufflevector(t0, t2, 2, 3, 10, 11, 6, 7, 14, 15),
                    __builtin_shufflevector(t1, t3, 0, 1, 8, 9, 4, 5, 12, 13),
                    __builtin_shufflevector(t1, t3, 2, 3, 10, 11, 6, 7, 14, 15)};
        }
    }

    // Lanes past `count` copy the first voice; they never sound and are
    // never stored.
    void load(SimpleSynth* const* voices, int count, const float* tables)
    {
        used = count;
        for (int j = 0; j < W; ++j) {
            const bool in = j < count;
            const int h = j / 4, q = j % 4;
            SimpleSynth* v = in ? voices[j] : voices[0];
            voice[j] = v;
            const Block& b = v->derivedBlock();
            live[j] = in ? -1 : 0;
            inUse[h][q] = in ? -1 : 0;
            inUseLanes[j] = in ? -1 : 0;
            touched[j] = 0;
            cleared[j] = 0;
            delayPending[j] = v->delayPending ? -1 : 0;
            delaySamples[j] = v->delaySamples;
            noteTime[j] = v->noteTime;
            phase1[j] = v->phase1;
            phase2[j] = v->phase2;
            increment1[j] = b.increment1;
            increment2[j] = b.increment2;
            L[j] = b.L;
            A[j] = b.A;
            R[j] = b.R;
            S[j] = b.S;
            FA[j] = b.FA;
            FR[j] = b.FR;
            FS[j] = b.FS;
            ampAttackShape[j] = b.ampAttackShape;
            ampReleaseShape[j] = b.ampReleaseShape;
            filterAttackShape[j] = b.filterAttackShape;
            filterReleaseShape[j] = b.filterReleaseShape;
            base[j] = b.base;
            waveAmount[j] = v->waveAmount;
            detunedAmount[j] = v->detunedSawAmount;
            filterEnvAmount[j] = v->filterEnvAmount;
            distGain[j] = v->distGain;
            timeStep[j] = v->timeStep;
            detuned[j] = b.detuned ? -1 : 0;
            filterRes[h][q] = static_cast<double>(v->filterRes);
            // The square band always goes with the saw band.
            const int band = static_cast<int>(v->sawTable - tables) / WaveTables::tableLength;
            quadOffset[j] = band * WaveTables::quadStride * WaveTables::tableLength;
            const LadderFilter::State f = v->filter.state();
            cutoff[h][q] = f.cutoff;
            const float asFloat = static_cast<float>(f.cutoff);
            cutoffFloat[j] = asFloat;
            cutoffExact[j] = static_cast<double>(asFloat) == f.cutoff ? -1 : 0;
            resonanceDiffers[j] = static_cast<double>(v->filterRes) != f.resonance ? -1 : 0;
            resonance[h][q] = f.resonance;
            y1[h][q] = f.y1;
            y2[h][q] = f.y2;
            y3[h][q] = f.y3;
            y4[h][q] = f.y4;
            oldX[h][q] = f.oldX;
            r[h][q] = f.r;
            p[h][q] = f.p;
            k[h][q] = f.k;
        }
    }

    void store() const
    {
        for (int j = 0; j < used; ++j) {
            const int h = j / 4, q = j % 4;
            SimpleSynth* v = voice[j];
            v->active = live[j] != 0;
            v->delayPending = delayPending[j] != 0;
            v->delaySamples = delaySamples[j];
            v->noteTime = noteTime[j];
            v->phase1 = phase1[j];
            v->phase2 = phase2[j];
            // The filter's input is its previous input once it has run.
            const double x = touched[j] ? oldX[h][q] : v->filter.state().x;
            v->filter.setState({cutoff[h][q], resonance[h][q], y1[h][q], y2[h][q], y3[h][q],
                                y4[h][q], oldX[h][q], y1[h][q], y2[h][q], y3[h][q], x, r[h][q],
                                p[h][q], k[h][q]});
            if (cleared[j]) v->silence();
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
        FilterCoefficients coefficients[H][stretchFrames];
        int rendered = 0;
    };

    // First pass over up to `frames` frames: delays, envelopes, oscillators
    // and cutoffs. Past `rendered` no lane sounds any more.
    LANE_INLINE void oscillate(const float* quads, Stretch& st, int frames)
    {
        constexpr float lengthF = static_cast<float>(WaveTables::tableLength);
        I liveL = live, pendingL = delayPending, countL = delaySamples, touchedL = touched;
        F timeL = noteTime, ph1 = phase1, ph2 = phase2;
        // Phases inside the table stepping by at most half of it stay inside
        // with one subtraction at most; only other lanes need the checks.
        const I tame = (increment1 >= 0.0f) & (increment1 <= 0.5f * lengthF) &
                       (increment2 >= 0.0f) & (increment2 <= 0.5f * lengthF) & (ph1 >= 0.0f) &
                       (ph1 < lengthF) & (ph2 >= 0.0f) & (ph2 < lengthF);
        const bool wild = any(I(~tame));
        int rendered = 0;
        for (; rendered < frames; ++rendered) {
            const int i = rendered;
            if (!any(liveL)) break;
            const I pending = liveL & pendingL & (countL >= 0);
            countL += pending; // a pending lane counts down by one
            const I waiting = pending & (countL > 0);
            pendingL = (pending & ~waiting) ? I{} : pendingL;
            const I run = liveL & ~waiting;
            st.soundingAt[i] = I{};
            if (!any(run)) continue;

            timeL = run ? timeL + timeStep : timeL;
            const I ended = run & (timeL > L);
            liveL &= ~ended;
            const I sounding = run & ~ended;
            if (!any(sounding)) continue;
            st.soundingAt[i] = sounding;
            touchedL |= sounding;

            st.amplitude[i] =
                voice_arithmetic::envelope<Lanes>(timeL, A, S, R, ampAttackShape, ampReleaseShape);
            const F e = voice_arithmetic::envelope<Lanes>(timeL, FA, FS, FR, filterAttackShape,
                                                          filterReleaseShape) *
                        filterEnvAmount;

            const I n1 = __builtin_convertvector(ph1, I);
            const F fr1 = ph1 - __builtin_convertvector(n1, F);
            const Quad q1 = readQuads(quads, quadOffset, n1);
            const F sawValue = voice_arithmetic::interpolate(fr1, q1.sawHere, q1.sawThere);
            const F squareValue = voice_arithmetic::interpolate(fr1, q1.squareHere, q1.squareThere);
            F osc = voice_arithmetic::waveMix(waveAmount, sawValue, squareValue);
            if (any(I(detuned & sounding))) {
                const I n2 = __builtin_convertvector(ph2, I);
                const F fr2 = ph2 - __builtin_convertvector(n2, F);
                const Quad q2 = readQuads(quads, quadOffset, n2);
                const F saw2 = voice_arithmetic::interpolate(fr2, q2.sawHere, q2.sawThere);
                osc = detuned ? voice_arithmetic::withDetuned(osc, saw2, detunedAmount) : osc;
            }
            st.source[i] = osc;

            F next1 = ph1 + increment1, next2 = ph2 + increment2;
            next1 = next1 >= lengthF ? next1 - lengthF : next1;
            next2 = next2 >= lengthF ? next2 - lengthF : next2;
            if (wild) {
                const I outside = (next1 < 0.0f) | (next1 >= lengthF) | (next1 != next1) |
                                  (next2 < 0.0f) | (next2 >= lengthF) | (next2 != next2);
                if (any(I(outside & sounding))) {
                    for (int j = 0; j < W; ++j) {
                        next1[j] = voice_arithmetic::advancePhase(ph1[j], increment1[j], lengthF);
                        next2[j] = voice_arithmetic::advancePhase(ph2[j], increment2[j], lengthF);
                    }
                }
            }
            ph1 = sounding ? next1 : ph1;
            ph2 = sounding ? next2 : ph2;

            st.cutoffs[i] = voice_arithmetic::cutoffHz(e, base);
        }

        for (int i = rendered; i < frames; ++i)
            st.soundingAt[i] = I{};
        st.rendered = rendered;
        live = liveL;
        delayPending = pendingL;
        delaySamples = countL;
        touched = touchedL;
        noteTime = timeL;
        phase1 = ph1;
        phase2 = ph2;
    }

    // Second pass, first part: each sounding frame's coefficients, which
    // depend on the cutoff and resonance only, computed ahead of the chains.
    // While the envelopes hold the cutoff still, the last ones serve again:
    // the same numbers.
    LANE_INLINE void computeCoefficients(Stretch& st)
    {
        // The cutoffs are floats: compare and clamp them as such, all lanes
        // at once.
        F lastCutoff = cutoffFloat;
        I exact = cutoffExact, resonancePending = resonanceDiffers;
        Double4 P[H], K[H], Rr[H];
        for (int h = 0; h < H; ++h) {
            P[h] = p[h];
            K[h] = k[h];
            Rr[h] = r[h];
        }
        for (int i = 0; i < st.rendered; ++i) {
            const I commit = st.soundingAt[i];
            F c = st.cutoffs[i];
            c = c < 50.0f ? splat(50.0f) : c;
            if (any(I(((c != lastCutoff) | ~exact | resonancePending) & commit))) {
                // Lanes whose cutoff stayed get the same numbers again; only
                // lanes in use that do not sound must keep theirs.
                const I keep = inUseLanes & ~commit;
                for (int h = 0; h < H; ++h) {
                    const Double4 cd = __builtin_convertvector(quarter(c, h), Double4);
                    const Double4 res = filterRes[h];
                    const ladder_math::Coefficients<Double4> made =
                        ladder_math::coefficients(cd, res, 44100.0);
                    const Double4 newP = made.p, newK = made.k, newR = made.r;
                    if (any(quarter(keep, h))) {
                        const Mask4 m = __builtin_convertvector(quarter(commit, h), Mask4);
                        P[h] = m ? newP : P[h];
                        K[h] = m ? newK : K[h];
                        Rr[h] = m ? newR : Rr[h];
                    } else {
                        P[h] = newP;
                        K[h] = newK;
                        Rr[h] = newR;
                    }
                }
                lastCutoff = commit ? c : lastCutoff;
                exact |= commit;
                resonancePending &= ~commit;
            }
            for (int h = 0; h < H; ++h)
                st.coefficients[h][i] = {P[h], K[h], Rr[h]};
        }
        // Frames where the group has ended still pass through the other
        // groups' filter steps.
        for (int i = st.rendered; i < stretchFrames; ++i) {
            for (int h = 0; h < H; ++h)
                st.coefficients[h][i] = {P[h], K[h], Rr[h]};
        }
        cutoffFloat = lastCutoff;
        cutoffExact = exact;
        resonanceDiffers = resonancePending;
        for (int h = 0; h < H; ++h) {
            // A lane keeps a cutoff that is not a float until it first sounds.
            const Mask4 known = __builtin_convertvector(quarter(exact, h), Mask4);
            cutoff[h] =
                known ? __builtin_convertvector(quarter(lastCutoff, h), Double4) : cutoff[h];
            const Mask4 pending = __builtin_convertvector(quarter(resonancePending, h), Mask4);
            resonance[h] = pending ? resonance[h] : filterRes[h];
            p[h] = P[h];
            k[h] = K[h];
            r[h] = Rr[h];
        }
    }

    // The group's chains, with their state, reading and writing `st`.
    int addChains(FilterChain* chains, Stretch& st) const
    {
        for (int h = 0; h < H; ++h) {
            chains[h] = {reinterpret_cast<const int*>(&st.soundingAt[0]) + 4 * h,
                         reinterpret_cast<float*>(&st.source[0]) + 4 * h,
                         st.coefficients[h],
                         W,
                         inUse[h],
                         y1[h],
                         y2[h],
                         y3[h],
                         y4[h],
                         oldX[h]};
        }
        return H;
    }

    void takeChains(const FilterChain* chains)
    {
        for (int h = 0; h < H; ++h) {
            y1[h] = chains[h].y1;
            y2[h] = chains[h].y2;
            y3[h] = chains[h].y3;
            y4[h] = chains[h].y4;
            oldX[h] = chains[h].oldX;
        }
    }

    // Each lane's outputs of eight frames in one vector: lanes[j][f] is
    // frames[f][j].
    LANE_INLINE static void transpose(const F* frames, Float8* lanes)
    {
        if constexpr (W == 4) {
            for (int half = 0; half < 2; ++half) {
                const Float4* r = frames + 4 * half;
                const Float4 t0 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5);
                const Float4 t1 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7);
                const Float4 t2 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5);
                const Float4 t3 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);
                const Float4 quarterLanes[4] = {__builtin_shufflevector(t0, t2, 0, 1, 4, 5),
                                                __builtin_shufflevector(t0, t2, 2, 3, 6, 7),
                                                __builtin_shufflevector(t1, t3, 0, 1, 4, 5),
                                                __builtin_shufflevector(t1, t3, 2, 3, 6, 7)};
                for (int j = 0; j < 4; ++j)
                    std::memcpy(reinterpret_cast<float*>(&lanes[j]) + 4 * half, &quarterLanes[j],
                                sizeof(Float4));
            }
        } else {
            const F* r = frames;
            F t[8], u[8];
            for (int q = 0; q < 8; q += 2) {
                t[q] = __builtin_shufflevector(r[q], r[q + 1], 0, 8, 1, 9, 4, 12, 5, 13);
                t[q + 1] = __builtin_shufflevector(r[q], r[q + 1], 2, 10, 3, 11, 6, 14, 7, 15);
            }
            for (int q = 0; q < 8; q += 4) {
                u[q] = __builtin_shufflevector(t[q], t[q + 2], 0, 1, 8, 9, 4, 5, 12, 13);
                u[q + 1] = __builtin_shufflevector(t[q], t[q + 2], 2, 3, 10, 11, 6, 7, 14, 15);
                u[q + 2] = __builtin_shufflevector(t[q + 1], t[q + 3], 0, 1, 8, 9, 4, 5, 12, 13);
                u[q + 3] = __builtin_shufflevector(t[q + 1], t[q + 3], 2, 3, 10, 11, 6, 7, 14, 15);
            }
            for (int j = 0; j < 4; ++j) {
                lanes[j] = __builtin_shufflevector(u[j], u[j + 4], 0, 1, 2, 3, 8, 9, 10, 11);
                lanes[j + 4] = __builtin_shufflevector(u[j], u[j + 4], 4, 5, 6, 7, 12, 13, 14, 15);
            }
        }
    }

    // A frame's outputs: the drive and the amplitude. A lane that adds
    // nothing adds -0.0, which leaves every sum as it is. A lane whose
    // sample is not finite adds nothing from there on and is silenced.
    LANE_INLINE F output(const Stretch& st, int i)
    {
        const F sample = voice_arithmetic::output<Lanes>(distGain, st.source[i], st.amplitude[i]);
        const I finite = (F)((I)sample & 0x7fffffff) <= std::numeric_limits<float>::max();
        cleared |= st.soundingAt[i] & ~finite;
        return (st.soundingAt[i] & ~cleared) ? sample : splat(-0.0f);
    }

    // Third pass: the outputs added to the buffer in lane order, each sample
    // as left and right. Eight frames at a time: their sums do not depend on
    // each other.
    LANE_INLINE void driveInto(const Stretch& st, float* buffer)
    {
        int i = 0;
        for (; i + 8 <= st.rendered; i += 8) {
            I sounding{};
            for (int f = 0; f < 8; ++f)
                sounding |= st.soundingAt[i + f];
            if (!any(sounding)) continue;
            F outputs[8];
            for (int f = 0; f < 8; ++f)
                outputs[f] = output(st, i + f);
            Float8 lanes[W];
            transpose(outputs, lanes);
            Float8 first, second;
            std::memcpy(&first, buffer + 2 * i, sizeof first);
            std::memcpy(&second, buffer + 2 * i + 8, sizeof second);
            for (int j = 0; j < used; ++j) {
                first += __builtin_shufflevector(lanes[j], lanes[j], 0, 0, 1, 1, 2, 2, 3, 3);
                second += __builtin_shufflevector(lanes[j], lanes[j], 4, 4, 5, 5, 6, 6, 7, 7);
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
        live &= ~cleared;
    }
};

// Built twice: for the AVX2 units most machines have, and for any x86-64. A
// run-time choice instead of an ifunc, which the sanitizers' runtimes do not
// survive.
struct SimpleSynth::LaneEntry {
    template <bool Avx2>
    LANE_INLINE static void run(SimpleSynth* const* live, int count, float* buffer, int frames)
    {
        // Eight lanes a group, the last four or fewer voices in a group of
        // four: with few voices eight lanes cost more.
        const float* tables = WaveTables::instance().table(0);
        const float* quads = WaveTables::instance().quads(0);
        Lanes<8, Avx2> groups[4];
        Lanes<4, Avx2> rest;
        int groupCount = 0, first = 0;
        while (count - first > 4 && groupCount < 4) {
            const int n = std::min(8, count - first);
            groups[groupCount++].load(live + first, n, tables);
            first += n;
        }
        const bool hasRest = first < count;
        if (hasRest) rest.load(live + first, std::min(4, count - first), tables);

        typedef Lanes<8, Avx2> Group;
        typedef Lanes<4, Avx2> Rest;
        typename Group::Stretch stretches[4];
        typename Rest::Stretch restStretch;
        FilterChain chains[4 * Group::H + Rest::H];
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
            for (int h = 0; h < groupCount; ++h)
                groups[h].driveInto(stretches[h], part);
            if (hasRest) rest.driveInto(restStretch, part);
        }
        for (int g = 0, c = 0; g < groupCount; ++g, c += Group::H)
            groups[g].takeChains(chains + c);
        if (hasRest) rest.takeChains(chains + groupCount * Group::H);
        for (int g = 0; g < groupCount; ++g)
            groups[g].store();
        if (hasRest) rest.store();
    }

#if defined(__x86_64__) || defined(__i386__)
    __attribute__((target("avx2"), flatten)) static void wide(SimpleSynth* const* live, int count,
                                                              float* buffer, int frames)
    {
        run<true>(live, count, buffer, frames);
    }
#endif

    static void plain(SimpleSynth* const* live, int count, float* buffer, int frames)
    {
        run<false>(live, count, buffer, frames);
    }
};

void SimpleSynth::renderInLanes(SimpleSynth* const* live, int count, float* buffer, int frames,
                                bool avx2)
{
#if defined(__x86_64__) || defined(__i386__)
    if (avx2) {
        LaneEntry::wide(live, count, buffer, frames);
        return;
    }
#else
    (void)avx2;
#endif
    LaneEntry::plain(live, count, buffer, frames);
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
            if (voices[j]->active) live[n++] = voices[j];
        }
        // Side by side pays off from two voices and a few frames on; both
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
