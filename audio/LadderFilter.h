#pragma once

#include <cmath>

// Four-pole resonant low-pass with a cubic soft clip on the last stage.
// Cutoff in Hz (at least 50), resonance 0..about 1 (above 1 it may blow up,
// in which case it clears itself). Computes in double.
class LadderFilter {
  public:
    LadderFilter();

    inline void set(double cutoffHz, double resonance);
    void reset();
    inline float process(float input);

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
    const double f = 2.0 * cutoff / sampleRate;
    p = f * (1.8 - 0.8 * f);
    k = 2.0 * p - 1.0;
    const double t = (1.0 - p) * 1.386249;
    const double t2 = 12.0 + t * t;
    r = resonance * (t2 + 6.0 * t) / (t2 - 6.0 * t);
}

inline float LadderFilter::process(float input)
{
    x = static_cast<double>(input) - r * y4;
    if (x == -HUGE_VAL) clear();
    y1 = x * p + oldX * p - k * y1;
    y2 = y1 * p + oldY1 * p - k * y2;
    y3 = y2 * p + oldY2 * p - k * y3;
    y4 = y3 * p + oldY3 * p - k * y4;
    if (std::isnan(y4)) clear();
    y4 = y4 - (y4 * y4 * y4) / 6.0;
    // An infinite stage output makes the soft clip inf - inf: clear that too,
    // or not-a-number would reach the mix.
    if (!std::isfinite(y4)) clear();
    oldX = x;
    oldY1 = y1;
    oldY2 = y2;
    oldY3 = y3;
    return static_cast<float>(y4);
}
