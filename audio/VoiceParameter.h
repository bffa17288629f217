#pragma once

#include <string>

// How a 0-to-1 control becomes a parameter's value when it is not set raw.
enum class VoiceMapping {
    unchanged,
    cutoffCurve, // 0.5 v + 0.5 v / ((v - 1) (-9) + v)
    flag,        // on above 0.5, raw or not
    noteLength,  // 0.05 to 1 s
    drive,       // 1 to 4
    octaveSteps, // 0, 1, 2, 3, 4 -> multipliers 4, 2, 1, 0.5, 0.25
};

// One of the voice's sixteen parameters as a patch file sets it (the voice's
// field value, unmapped). Within [lowest, highest] the voice stays finite and
// every note ends; a patch value outside it, or one that is not a number, is
// refused. The unit text also heads the patch files' value lines. The
// voice's field for each row is in SimpleSynth.cpp, in the same order.
struct VoiceParameter {
    const char* name;
    float lowest;
    float highest;
    const char* unit;
    VoiceMapping mapping;

    // False for not-a-number too.
    bool accepts(float value) const { return value >= lowest && value <= highest; }

    // The value to store: a flag as 1 or 0, otherwise v itself when raw,
    // else the mapped control. The constants are single precision.
    float stored(float v, bool raw) const
    {
        if (mapping == VoiceMapping::flag) return v > 0.5f ? 1.0f : 0.0f;
        if (raw) return v;
        switch (mapping) {
        case VoiceMapping::cutoffCurve:
            return 0.5f * v + 0.5f * v / ((v - 1.0f) * -9.0f + v);
        case VoiceMapping::noteLength:
            return v * 0.95f + 0.05f;
        case VoiceMapping::drive:
            return v * 3.0f + 1.0f;
        case VoiceMapping::octaveSteps:
            if (v < 0.9f) return 4.0f;
            if (v < 1.9f) return 2.0f;
            if (v < 2.9f) return 1.0f;
            if (v < 3.9f) return 0.5f;
            return 0.25f;
        default:
            return v;
        }
    }
};

// The table, in parameter index order (the order of a patch's value lines).
// tools/make_patches.py reads the rows below: keep one row a line.
// noteLength stops at 10 s: the note's clock counts in single precision and
// must still move by one sample's step at the note's end.
// detunedSawAmount at or below 0 turns the second sawtooth off.
// clang-format off
inline constexpr VoiceParameter voiceParameters[] = {
    {"waveAmount", 0.0f, 1.0f, "0 sawtooth .. 1 square", VoiceMapping::unchanged},
    {"filterCutoff", 0.0f, 1.0f, "base cutoff, fraction of 10975 Hz", VoiceMapping::cutoffCurve},
    {"filterRes", 0.0f, 4.0f, "resonance, 0 .. about 1", VoiceMapping::unchanged},
    {"filterAttackCurve", 0.0f, 1.0f, "1: filter attack starts slowly", VoiceMapping::flag},
    {"filterReleaseCurve", 0.0f, 1.0f, "1: filter release falls fast, then tails off", VoiceMapping::flag},
    {"filterAttackTime", 0.0f, 1.0f, "fraction of the note", VoiceMapping::unchanged},
    {"filterReleaseTime", 0.0f, 1.0f, "fraction of the rest of the note", VoiceMapping::unchanged},
    {"filterEnvAmount", -1.0f, 1.0f, "how far the envelope opens (+) or closes (-) the filter", VoiceMapping::unchanged},
    {"attackCurve", 0.0f, 1.0f, "1: attack starts slowly", VoiceMapping::flag},
    {"releaseCurve", 0.0f, 1.0f, "1: release falls fast, then tails off", VoiceMapping::flag},
    {"attackTime", 0.0f, 1.0f, "fraction of the note", VoiceMapping::unchanged},
    {"releaseTime", 0.0f, 1.0f, "fraction of the rest of the note", VoiceMapping::unchanged},
    {"noteLength", 0.0f, 10.0f, "half the note, seconds", VoiceMapping::noteLength},
    {"distGain", 0.0f, 64.0f, "drive into tanh; below 1 it mostly lowers the level", VoiceMapping::drive},
    {"octave", 0.0f, 16.0f, "pitch multiplier", VoiceMapping::octaveSteps},
    {"detunedSawAmount", -1.0f, 1.0f, "level of a second sawtooth 0.1 % flat", VoiceMapping::unchanged},
};
// clang-format on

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
