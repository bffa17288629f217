#pragma once

#include <string>

// One of the voice's sixteen parameters as a patch file sets it (the voice's
// field value, unmapped). Within [lowest, highest] the voice stays finite and
// every note ends; a patch value outside it, or one that is not a number, is
// refused. The unit text also heads the patch files' value lines.
struct VoiceParameter {
    const char* name;
    float lowest;
    float highest;
    const char* unit;

    // False for not-a-number too.
    bool accepts(float value) const { return value >= lowest && value <= highest; }
};

// The table, in parameter index order (the order of a patch's value lines).
// tools/make_patches.py reads the rows below: keep one row a line.
// noteLength stops at 10 s: the note's clock counts in single precision and
// must still move by one sample's step at the note's end.
// detunedSawAmount at or below 0 turns the second sawtooth off.
inline constexpr VoiceParameter voiceParameters[] = {
    {"waveAmount", 0.0f, 1.0f, "0 sawtooth .. 1 square"},
    {"filterCutoff", 0.0f, 1.0f, "base cutoff, fraction of 10975 Hz"},
    {"filterRes", 0.0f, 4.0f, "resonance, 0 .. about 1"},
    {"filterAttackCurve", 0.0f, 1.0f, "1: filter attack starts slowly"},
    {"filterReleaseCurve", 0.0f, 1.0f, "1: filter release falls fast, then tails off"},
    {"filterAttackTime", 0.0f, 1.0f, "fraction of the note"},
    {"filterReleaseTime", 0.0f, 1.0f, "fraction of the rest of the note"},
    {"filterEnvAmount", -1.0f, 1.0f, "how far the envelope opens (+) or closes (-) the filter"},
    {"attackCurve", 0.0f, 1.0f, "1: attack starts slowly"},
    {"releaseCurve", 0.0f, 1.0f, "1: release falls fast, then tails off"},
    {"attackTime", 0.0f, 1.0f, "fraction of the note"},
    {"releaseTime", 0.0f, 1.0f, "fraction of the rest of the note"},
    {"noteLength", 0.0f, 10.0f, "half the note, seconds"},
    {"distGain", 0.0f, 64.0f, "drive into tanh; below 1 it mostly lowers the level"},
    {"octave", 0.0f, 16.0f, "pitch multiplier"},
    {"detunedSawAmount", -1.0f, 1.0f, "level of a second sawtooth 0.1 % flat"},
};

inline constexpr int voiceParameterCount =
    static_cast<int>(sizeof voiceParameters / sizeof voiceParameters[0]);

// The index of a parameter name (exact, case-sensitive), or -1.
inline int voiceParameterIndex(const std::string& name)
{
    for (int i = 0; i < voiceParameterCount; ++i) {
        if (name == voiceParameters[i].name) return i;
    }
    return -1;
}
