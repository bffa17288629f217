#pragma once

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
        return {cutoff, resonance, y1, y2, y3, y4, oldX, oldY1, oldY2, oldY3, x, r, p, k};
    }
    void setState(const State& s)
    {
        cutoff = s.cutoff;
        resonance = s.resonance;
        y1 = s.y1;
        y2 = s.y2;
        y3 = s.y3;
        y4 = s.y4;
        oldX = s.oldX;
        oldY1 = s.oldY1;
        oldY2 = s.oldY2;
        oldY3 = s.oldY3;
        x = s.x;
        r = s.r;
        p = s.p;
        k = s.k;
    }

  private:
    inline void computeCoefficients();
    void clear();

    double cutoff;
    double resonance;
    double sampleRate;
    double y1, y2, y3, y4;
    double oldX;
    double oldY1, oldY2, oldY3;
    double x;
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

inline float LadderFilter::process(float input)
{
    x = static_cast<double>(input) - r * y4;
    if (x == -HUGE_VAL) clear();
    y1 = ladder_math::pole(x, oldX, y1, p, k);
    y2 = ladder_math::pole(y1, oldY1, y2, p, k);
    y3 = ladder_math::pole(y2, oldY2, y3, p, k);
    y4 = ladder_math::pole(y3, oldY3, y4, p, k);
    if (std::isnan(y4)) clear();
    y4 = ladder_math::softClip(y4);
    // An infinite stage output makes the soft clip inf - inf: clear that too,
    // or not-a-number would reach the mix.
    if (!std::isfinite(y4)) clear();
    oldX = x;
    oldY1 = y1;
    oldY2 = y2;
    oldY3 = y3;
    return static_cast<float>(y4);
}
