#pragma once

#include "audio/LadderLanes.h"
#include "audio/LaneVectors.h"

// The filters of a group of four or eight voices side by side: their state
// between render calls and each frame's coefficients. The chains of
// LadderLanes.h step them, four lanes a chain.
namespace lanes {

template <int W, bool Avx2, int Frames> struct LaneFilters {
    typedef typename LaneTypes<W>::F F;
    typedef typename LaneTypes<W>::I I;
    static constexpr int H = W / 4; // chains of four doubles

    // Between steps a filter's previous stage outputs equal its stage
    // outputs, so y1 to y3 stand for both.
    Double4 cutoff[H]{}, resonance[H]{}, y1[H]{}, y2[H]{}, y3[H]{}, y4[H]{}, oldX[H]{}, r[H]{},
        p[H]{}, k[H]{};
    Double4 filterRes[H]{};
    Mask4 inUse[H]{};
    I inUseLanes{};
    // Each lane's cutoff as the float it came from (where it is one), and
    // whether its resonance is still to be set.
    F cutoffFloat{};
    I cutoffExact{}, resonanceDiffers{};

    // The filter of lane j; `in` when the lane holds a voice.
    void load(int j, bool in, const LadderFilter::State& f, float voiceResonance)
    {
        const int h = j / 4, q = j % 4;
        inUse[h][q] = in ? -1 : 0;
        inUseLanes[j] = in ? -1 : 0;
        filterRes[h][q] = static_cast<double>(voiceResonance);
        cutoff[h][q] = f.cutoff;
        const float asFloat = static_cast<float>(f.cutoff);
        cutoffFloat[j] = asFloat;
        cutoffExact[j] = static_cast<double>(asFloat) == f.cutoff ? -1 : 0;
        resonanceDiffers[j] = static_cast<double>(voiceResonance) != f.resonance ? -1 : 0;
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

    // Lane j's filter, with its current input: once the lane has run, that
    // is its previous input, else `x`.
    LadderFilter::State state(int j, bool ran, double x) const
    {
        const int h = j / 4, q = j % 4;
        return {cutoff[h][q],
                resonance[h][q],
                y1[h][q],
                y2[h][q],
                y3[h][q],
                y4[h][q],
                oldX[h][q],
                y1[h][q],
                y2[h][q],
                y3[h][q],
                ran ? oldX[h][q] : x,
                r[h][q],
                p[h][q],
                k[h][q]};
    }

    // Each sounding frame's coefficients, which depend on the cutoff and
    // resonance only, computed ahead of the chains. While the envelopes hold
    // the cutoff still, the last ones serve again: the same numbers.
    LANE_INLINE void computeCoefficients(const I* soundingAt, const F* cutoffs, int rendered,
                                         FilterCoefficients (*coefficients)[Frames])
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
        for (int i = 0; i < rendered; ++i) {
            const I commit = soundingAt[i];
            F c = cutoffs[i];
            c = c < 50.0f ? F{} + 50.0f : c;
            if (anyOf<Avx2>(I(((c != lastCutoff) | ~exact | resonancePending) & commit))) {
                // Lanes whose cutoff stayed get the same numbers again; only
                // lanes in use that do not sound must keep theirs.
                const I keep = inUseLanes & ~commit;
                for (int h = 0; h < H; ++h) {
                    const Double4 cd = __builtin_convertvector(quarter(c, h), Double4);
                    const ladder_math::Coefficients<Double4> made =
                        ladder_math::coefficients(cd, filterRes[h], 44100.0);
                    if (anyOf<Avx2>(quarter(keep, h))) {
                        const Mask4 m = __builtin_convertvector(quarter(commit, h), Mask4);
                        P[h] = m ? made.p : P[h];
                        K[h] = m ? made.k : K[h];
                        Rr[h] = m ? made.r : Rr[h];
                    } else {
                        P[h] = made.p;
                        K[h] = made.k;
                        Rr[h] = made.r;
                    }
                }
                lastCutoff = commit ? c : lastCutoff;
                exact |= commit;
                resonancePending &= ~commit;
            }
            for (int h = 0; h < H; ++h)
                coefficients[h][i] = {P[h], K[h], Rr[h]};
        }
        // Frames where the group has ended still pass through the other
        // groups' filter steps.
        for (int i = rendered; i < Frames; ++i) {
            for (int h = 0; h < H; ++h)
                coefficients[h][i] = {P[h], K[h], Rr[h]};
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

    // The group's chains, with their state, reading the frames' sounding
    // lanes and coefficients and filtering `source` in place.
    int addChains(FilterChain* chains, const I* soundingAt, F* source,
                  const FilterCoefficients (*coefficients)[Frames]) const
    {
        for (int h = 0; h < H; ++h) {
            chains[h] = {reinterpret_cast<const int*>(soundingAt) + 4 * h,
                         reinterpret_cast<float*>(source) + 4 * h,
                         coefficients[h],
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
};

} // namespace lanes
