#pragma once

// Four-pole resonant low-pass with a cubic soft clip on the last stage.
// Cutoff in Hz (at least 50), resonance 0..about 1 (above 1 it may blow up,
// in which case it clears itself). Computes in double.
class LadderFilter {
public:
    LadderFilter();

    void set(double cutoffHz, double resonance);
    void reset();
    float process(float input);

    double cutoffHz() const { return cutoff; }
    double resonanceAmount() const { return resonance; }

private:
    void computeCoefficients();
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
