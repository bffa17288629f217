// SeqBass.inl - Bass line: a round, punchy low note, an eighth note long at most.
//
// Mostly sawtooth with some square for body, a low filter that the
// envelope flicks open for the attack, then closes again. Short
// (0.12 s) so every note stands apart; one octave below the table.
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
    0.350000f, // waveAmount: 0 sawtooth .. 1 square
    0.030000f, // filterCutoff: base cutoff, fraction of 10975 Hz
    0.250000f, // filterRes: resonance, 0 .. about 1
    0.000000f, // filterAttackCurve: 1: filter attack starts slowly
    1.000000f, // filterReleaseCurve: 1: filter release falls fast, then tails off
    0.020000f, // filterAttackTime: fraction of the note
    0.600000f, // filterReleaseTime: fraction of the rest of the note
    0.120000f, // filterEnvAmount: how far the envelope opens (+) or closes (-) the filter
    0.000000f, // attackCurve: 1: attack starts slowly
    1.000000f, // releaseCurve: 1: release falls fast, then tails off
    0.020000f, // attackTime: fraction of the note
    0.900000f, // releaseTime: fraction of the rest of the note
    0.060000f, // noteLength: half the note, seconds
    1.600000f, // distGain: drive into tanh; below 1 it mostly lowers the level
    0.500000f, // octave: pitch multiplier
    0.000000f, // detunedSawAmount: level of a second sawtooth 0.1 % flat
};
