// SeqPad.inl - Pad: a soft, slow chord tone that changes once a bar.
//
// Two sawtooths a hair apart for a slow chorus, a dark filter that
// opens a little as the note swells. Slow attack and release; the
// note lasts one bar (2 s), at the table's own pitch.
//
// Format: lines 1-22, 24 and 25 are not read. Line 23 holds the
// parameter count from its 27th character up to its last one. From line
// 26 each line holds one value; its last two characters are dropped
// before the number is read, so the comments after the values are safe.
// The values are the voice's own fields (times as fractions of the note,
// noteLength as half the note in seconds, octave as a pitch multiplier,
// flags on above 0.5), in this order. A line starting with '}' ends them.
//
// Written by tools/make_patches.py; change the sound there.
//
//
//
//
//
//
//
const int parameterCount = 16;

const float parameters[parameterCount] = {
    0.000000f, // waveAmount: 0 sawtooth .. 1 square
    0.070000f, // filterCutoff: base cutoff, fraction of 10975 Hz
    0.100000f, // filterRes: resonance, 0 .. about 1
    1.000000f, // filterAttackCurve: 1: filter attack starts slowly
    0.000000f, // filterReleaseCurve: 1: filter release falls fast, then tails off
    0.500000f, // filterAttackTime: fraction of the note
    0.500000f, // filterReleaseTime: fraction of the rest of the note
    0.050000f, // filterEnvAmount: how far the envelope opens (+) or closes (-) the filter
    1.000000f, // attackCurve: 1: attack starts slowly
    0.000000f, // releaseCurve: 1: release falls fast, then tails off
    0.350000f, // attackTime: fraction of the note
    0.700000f, // releaseTime: fraction of the rest of the note
    0.980000f, // noteLength: half the note, seconds
    0.500000f, // distGain: drive into tanh; below 1 it mostly lowers the level
    1.000000f, // octave: pitch multiplier
    0.900000f, // detunedSawAmount: level of a second sawtooth 0.1 % flat
};
