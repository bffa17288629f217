#pragma once

// Helpers for the audio tests: buffers and a small DFT.

#include "audio/SimpleSynth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace audio_test {

// Renders through one of the voices' paths while it lives.
class ForcedPath {
  public:
    explicit ForcedPath(SimpleSynth::Path path) { SimpleSynth::forcePath(path); }
    ~ForcedPath() { SimpleSynth::forcePath(SimpleSynth::Path::automatic); }
    ForcedPath(const ForcedPath&) = delete;
    ForcedPath& operator=(const ForcedPath&) = delete;
};

// Every side-by-side path this processor can run, for tests that compare
// each of them sample for sample with one voice after another.
inline std::vector<SimpleSynth::Path> lanePaths()
{
    std::vector<SimpleSynth::Path> paths = {SimpleSynth::Path::portableLanes};
    if (SimpleSynth::hasAvx2()) paths.push_back(SimpleSynth::Path::avx2Lanes);
    return paths;
}

inline const char* pathName(SimpleSynth::Path path)
{
    switch (path) {
    case SimpleSynth::Path::automatic:
        return "automatic";
    case SimpleSynth::Path::oneByOne:
        return "one by one";
    case SimpleSynth::Path::portableLanes:
        return "portable lanes";
    case SimpleSynth::Path::avx2Lanes:
        return "AVX2 lanes";
    }
    return "?";
}

inline std::string repoRoot()
{
    return TEST_SOURCE_DIR;
}

// Interleaved stereo, all zero.
inline std::vector<float> stereo(int frames)
{
    return std::vector<float>(2 * static_cast<std::size_t>(frames), 0.0f);
}

inline std::vector<float> leftChannel(const std::vector<float>& buffer)
{
    std::vector<float> left(buffer.size() / 2);
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = buffer[2 * i];
    return left;
}

// Index of the first frame whose left sample is not zero, or -1.
inline int firstSoundingFrame(const std::vector<float>& buffer)
{
    for (std::size_t i = 0; 2 * i < buffer.size(); ++i) {
        if (buffer[2 * i] != 0.0f) return static_cast<int>(i);
    }
    return -1;
}

inline int lastSoundingFrame(const std::vector<float>& buffer)
{
    for (std::size_t i = buffer.size() / 2; i-- > 0;) {
        if (buffer[2 * i] != 0.0f) return static_cast<int>(i);
    }
    return -1;
}

inline float peak(const std::vector<float>& samples)
{
    float p = 0.0f;
    for (float s : samples)
        p = std::max(p, std::fabs(s));
    return p;
}

inline double rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline std::vector<float> hannWindowed(const std::vector<float>& mono)
{
    std::vector<float> out(mono.size());
    const double n = static_cast<double>(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / (n - 1.0));
        out[i] = static_cast<float>(mono[i] * w);
    }
    return out;
}

// Magnitude of one frequency (Hz) in an already windowed mono signal.
inline double magnitudeAt(const std::vector<float>& windowed, double hz,
                          double sampleRate = 44100.0)
{
    const double w = 2.0 * M_PI * hz / sampleRate;
    double s1 = 0.0, s2 = 0.0;
    const double c = 2.0 * std::cos(w);
    for (float x : windowed) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double re = s1 - s2 * std::cos(w);
    const double im = s2 * std::sin(w);
    return std::sqrt(re * re + im * im) / static_cast<double>(windowed.size());
}

// Frequencies (Hz) of the strongest local maxima of the spectrum between
// low and high, scanned in steps of `resolution`, strongest first.
inline std::vector<double> spectralPeaks(const std::vector<float>& mono, double low, double high,
                                         double resolution, std::size_t count)
{
    const std::vector<float> windowed = hannWindowed(mono);
    std::vector<double> freqs, mags;
    for (double f = low; f <= high; f += resolution) {
        freqs.push_back(f);
        mags.push_back(magnitudeAt(windowed, f));
    }
    std::vector<std::pair<double, double>> peaks;
    for (std::size_t i = 1; i + 1 < mags.size(); ++i) {
        if (mags[i] > mags[i - 1] && mags[i] >= mags[i + 1]) peaks.push_back({mags[i], freqs[i]});
    }
    std::sort(peaks.rbegin(), peaks.rend());
    std::vector<double> result;
    for (std::size_t i = 0; i < peaks.size() && i < count; ++i)
        result.push_back(peaks[i].second);
    return result;
}

// Power-weighted mean frequency of a mono signal between low and high Hz.
inline double spectralCentroid(const std::vector<float>& mono, double low, double high,
                               double resolution)
{
    const std::vector<float> windowed = hannWindowed(mono);
    double weighted = 0.0, total = 0.0;
    for (double f = low; f <= high; f += resolution) {
        const double m = magnitudeAt(windowed, f);
        weighted += f * m * m;
        total += m * m;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

} // namespace audio_test
