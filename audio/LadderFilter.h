#pragma once

#include "audio/NumberOps.h"

#include <cmath>

// The ladder's arithmetic, written once for one filter (D = double) and for
// filters side by side (D a vector of doubles): the same operations in the
// same order.
namespace ladder_math {

template <class D> struct Coefficients {
    D p, k, r;
};

template <class D>
[[gnu::always_inline]] inline Coefficients<D> coefficients(D cutoffHz, D resonance,
                                                           double sampleRate)
{
    const D f = 2.0 * cutoffHz / sampleRate;
    const D p = f * (1.8 - 0.8 * f);
    const D t = (1.0 - p) * 1.386249;
    const D t2 = 12.0 + t * t;
    return {p, 2.0 * p - 1.0, resonance * (t2 + 6.0 * t) / (t2 - 6.0 * t)};
}

// One pole: its new output from its input now and one sample ago and its
// own last output.
template <class D> [[gnu::always_inline]] inline D pole(D in, D oldIn, D y, D p, D k)
{
    return in * p + oldIn * p - k * y;
}

// The cubic soft clip on the last stage.
template <class D> [[gnu::always_inline]] inline D softClip(D y)
{
    return y - (y * y * y) / 6.0;
}

// What a filter carries from one sample to the next: the four stage
// outputs, the previous input and stage outputs, and the current input.
template <class D> struct Stages {
    D y1, y2, y3, y4, oldX, oldY1, oldY2, oldY3, x;
};

// Zeroes the stage outputs and the previous input and stage outputs where
// `where` holds (a filter's own flag, or a mask of lanes); the input stays.
template <class Ops, class D, class M>
[[gnu::always_inline]] inline void clear(Stages<D>& s, M where)
{
    if (!Ops::any(where)) return;
    const D zero{};
    s.y1 = where ? zero : s.y1;
    s.y2 = where ? zero : s.y2;
    s.y3 = where ? zero : s.y3;
    s.y4 = where ? zero : s.y4;
    s.oldX = where ? zero : s.oldX;
    s.oldY1 = where ? zero : s.oldY1;
    s.oldY2 = where ? zero : s.oldY2;
    s.oldY3 = where ? zero : s.oldY3;
}

// One sample through the filter. A filter whose input is -inf, or whose last
// stage is not a number, clears itself there and goes on from zero; so does
// one whose soft clip is not finite (an infinite stage makes it inf - inf),
// or not-a-number would reach the mix.
template <class Ops, class D>
[[gnu::always_inline]] inline void step(Stages<D>& s, D input, D p, D k, D r)
{
    s.x = input - r * s.y4;
    clear<Ops>(s, s.x == -HUGE_VAL);
    s.y1 = pole(s.x, s.oldX, s.y1, p, k);
    s.y2 = pole(s.y1, s.oldY1, s.y2, p, k);
    s.y3 = pole(s.y2, s.oldY2, s.y3, p, k);
    s.y4 = pole(s.y3, s.oldY3, s.y4, p, k);
    clear<Ops>(s, s.y4 != s.y4);
    s.y4 = softClip(s.y4);
    clear<Ops>(s, Ops::notFinite(s.y4));
    s.oldX = s.x;
    s.oldY1 = s.y1;
    s.oldY2 = s.y2;
    s.oldY3 = s.y3;
}

// Whether step() clears anything for this input x and soft-clipped last
// stage: a stage that is not a number stays so through the soft clip.
template <class Ops, class D> [[gnu::always_inline]] inline auto clears(D x, D clipped)
{
    return (x == -HUGE_VAL) | Ops::notFinite(clipped);
}

} // namespace ladder_math

// Four-pole resonant low-pass with a cubic soft clip on the last stage.
// Cutoff in Hz (at least 50), resonance 0..about 1 (above 1 it may blow up,
// in which case it clears itself). Computes in double.
class LadderFilter {
  public:
    LadderFilter();

    inline void set(double cutoffHz, double resonance);
    void reset();
    inline float process(float input);

    // For tests only.
    double cutoffHz() const { return cutoff; }
    double resonanceAmount() const { return resonance; }

    // The whole state, for code that runs several filters side by side.
    struct State {
        double cutoff, resonance;
        double y1, y2, y3, y4, oldX, oldY1, oldY2, oldY3, x, r, p, k;
    };
    State state() const
    {
        const ladder_math::Stages<double>& s = stages;
        return {cutoff,  resonance, s.y1,    s.y2, s.y3, s.y4, s.oldX,
                s.oldY1, s.oldY2,   s.oldY3, s.x,  r,    p,    k};
    }
    void setState(const State& s)
    {
        cutoff = s.cutoff;
        resonance = s.resonance;
        stages = {s.y1, s.y2, s.y3, s.y4, s.oldX, s.oldY1, s.oldY2, s.oldY3, s.x};
        r = s.r;
        p = s.p;
        k = s.k;
    }

  private:
    inline void computeCoefficients();

    double cutoff;
    double resonance;
    double sampleRate;
    // y1 to y4, oldX, oldY1 to oldY3, x.
    ladder_math::Stages<double> stages;
    double r, p, k;
};

inline void LadderFilter::set(double cutoffHz, double newResonance)
{
    const double clamped = cutoffHz < 50.0 ? 50.0 : cutoffHz;
    // The coefficients depend on nothing else: skip the divisions while the
    // envelope holds the cutoff still.
    if (clamped == cutoff && newResonance == resonance) return;
    cutoff = clamped;
    resonance = newResonance;
    computeCoefficients();
}

inline void LadderFilter::computeCoefficients()
{
    const ladder_math::Coefficients<double> c =
        ladder_math::coefficients(cutoff, resonance, sampleRate);
    p = c.p;
    k = c.k;
    r = c.r;
}

[[gnu::always_inline]] inline float LadderFilter::process(float input)
{
    ladder_math::step<ScalarOps>(stages, static_cast<double>(input), p, k, r);
    return static_cast<float>(stages.y4);
}
