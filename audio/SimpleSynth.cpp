/*
 * Plays one synthesizer voice and adds it to an interleaved stereo buffer. noteOn() and
 * setParameter() only store values and mark the derived block stale; the next render call rebuilds
 * it through derivedBlock() and then reads it for every frame. A frame passes from source()
 * (envelopes, oscillators, cutoff) through the ladder filter to the drive. renderOneByOne() takes
 * it through all three in step(), while renderAlone() runs each stage over a stretch of frames.
 */
#include "audio/SimpleSynth.h"

#include "audio/VoiceArithmetic.h"
#include "audio/VoiceParameter.h"
#include "audio/WaveTables.h"

#include <algorithm>
#include <cmath>

namespace {

// Guards only the count: fields and voiceParameters are read with the same index, so a shorter
// table would be read past its end.
static_assert(voiceParameterCount == SimpleSynth::parameterTotal);

// One voice's tables: the saw and square bands of its note.
struct VoiceTables {
    const float* saw;
    const float* square;
    int length;
    voice_frame::TablePoints<float> at(int n) const
    {
        // The last point interpolates towards point 0, which closes the cycle. n must lie in 0 ..
        // length - 1.
        const int next = n < length - 1 ? n + 1 : 0;
        return {saw[n], saw[next], square[n], square[next]};
    }
};

} // namespace

SimpleSynth::SimpleSynth()
    : motion{false, false, 0, 0.0f, 0.0f, 0.0f}, waveAmount(0.0f), detunedSawAmount(0.0f),
      filterCutoff(0.5f), filterRes(0.0f), filterAttackCurve(false), filterReleaseCurve(false),
      filterAttackTime(0.25f), filterReleaseTime(0.5f), filterEnvAmount(0.01f), attackCurve(false),
      releaseCurve(false), attackTime(0.25f), releaseTime(0.5f), noteLength(0.5f), distGain(1.0f),
      octave(1.0f), tableLength(WaveTables::tableLength), sawTable(WaveTables::instance().saw(0)),
      squareTable(WaveTables::instance().square(0)), freq1(440.0f), freq2(439.0f), filter(),
      timeStep(2.2675737e-05f), block(), blockReady(false)
{
}

// Starts a note after `delay` frames, replacing any note still sounding. The phases and the filter
// state carry on from the previous note. The octave factor is applied here, so changing it affects
// the next note, not the current one.
bool SimpleSynth::noteOn(float frequencyHz, int delay)
{
    freq1 = octave * frequencyHz;
    freq2 = 0.999f * freq1;
    // One band serves both oscillators, since the second runs just 0.1 % lower: 440 and 439.56 Hz.
    const int band = WaveTables::bandFor(freq1);
    sawTable = WaveTables::instance().saw(band);
    squareTable = WaveTables::instance().square(band);
    motion.noteTime = 0.0f;
    motion.pending = true;
    motion.countdown = delay;
    motion.live = true;
    blockReady = false;
    return true;
}

void SimpleSynth::prepare(Block& b) const
{
    using envelope_curve::fastStart;
    using envelope_curve::slowStart;
    b.timeStep = timeStep;
    // Envelope times in seconds. With noteLength 0.5, attackTime 0.25 and releaseTime 0.5: L = 1,
    // A = 0.24975, R = 0.375125, and S = 0.624875 is the moment the release begins.
    b.L = 2.0f * noteLength;
    // The factor 0.999 keeps the attack shorter than the note even at attackTime 1, so some time
    // is left for the release.
    b.A = attackTime * 0.999f * b.L;
    b.R = releaseTime * (b.L - b.A);
    b.S = (b.L - (b.R + b.A)) + b.A;
    b.FA = filterAttackTime * 0.999f * b.L;
    b.FR = filterReleaseTime * (b.L - b.FA);
    b.FS = (b.L - (b.FR + b.FA)) + b.FA;
    b.ampAttackShape = attackCurve ? slowStart : fastStart;
    // The flag works the other way round for a release: set, it picks fastStart, where an attack
    // gets slowStart.
    b.ampReleaseShape = releaseCurve ? fastStart : slowStart;
    b.filterAttackShape = filterAttackCurve ? slowStart : fastStart;
    b.filterReleaseShape = filterReleaseCurve ? fastStart : slowStart;
    const float length = static_cast<float>(tableLength);
    // Table positions per frame: the table length over the frames in one cycle. At 440 Hz a cycle
    // takes about 100.2 frames, so each frame moves about a hundredth of the table.
    b.increment1 = length / (44100.0f / freq1);
    b.increment2 = length / (44100.0f / freq2);
    b.base = filterCutoff * 10975.0f;
    b.waveAmount = waveAmount;
    b.detunedAmount = detunedSawAmount;
    b.filterEnvAmount = filterEnvAmount;
    b.distGain = distGain;
    b.detuned = detunedSawAmount > 0.0f;
}

// A frame's delay, envelopes, oscillators and filter cutoff: everything
// before the filter.
[[gnu::always_inline]] inline SimpleSynth::Frame
SimpleSynth::source(Motion& m, const Block& b, bool wild, voice_frame::Source<float>& out) const
{
    // Only m and out change here, never the voice or its filter, which lets renderAlone() run this
    // stage ahead of the filter.
    const VoiceTables tables{sawTable, squareTable, tableLength};
    const float length = static_cast<float>(tableLength);
    if (voice_frame::frame<ScalarOps>(m, b, tables, length, wild, out)) return Frame::sounding;
    // No sound has two causes: a live note is still counting down its delay, any other is over.
    return m.live ? Frame::waiting : Frame::ended;
}

// Renders one whole frame, advancing m and the filter. `out` is meant for adding only when the
// result is Frame::sounding.
[[gnu::always_inline]] inline SimpleSynth::Frame SimpleSynth::step(Motion& m, const Block& b,
                                                                   float& out)
{
    voice_frame::Source<float> in;
    const Frame frame = source(m, b, true, in);
    if (frame != Frame::sounding) return frame;
    filter.set(in.cutoffHz, filterRes);
    const float y = filter.process(in.oscillator);
    out = voice_arithmetic::output<ScalarOps>(b.distGain, y, in.amplitude);
    if (!std::isfinite(out)) {
        silence(m);
        return Frame::ended;
    }
    return Frame::sounding;
}

void SimpleSynth::render(float* buffer, int frames)
{
    SimpleSynth* self = this;
    renderVoices(&self, 1, buffer, frames);
}

// One voice in three passes over stretches of frames: envelopes and
// oscillator, whose frames hardly depend on each other; the filter, whose
// frames do; the drive. Apart, the processor overlaps the frames of the first
// and last with the filter's chain. The first pass is step()'s own source().
void SimpleSynth::renderAlone(float* buffer, int frames)
{
    constexpr int stretch = 64;
    const Block& b = derivedBlock();
    const float length = static_cast<float>(tableLength);
    Motion m = motion;
    const bool wild = voice_frame::wild<ScalarOps>(m, b, length);
    voice_frame::Source<float> in[stretch];
    bool sounding[stretch];
    for (int start = 0; start < frames; start += stretch) {
        const int n = std::min(stretch, frames - start);
        // Kept for the case where a sample turns out not to be finite after the first pass has
        // already moved the phases on.
        const Motion atStart = m;
        int rendered = 0;
        bool ended = false;
        for (; rendered < n; ++rendered) {
            const int i = rendered;
            const Frame frame = source(m, b, wild, in[i]);
            sounding[i] = frame == Frame::sounding;
            // The ending frame is not counted in `rendered`: if the note ends at i = 10, frames 0
            // to 9 still go through the filter and the drive.
            if (frame == Frame::ended) {
                ended = true;
                break;
            }
        }
        for (int i = 0; i < rendered; ++i) {
            // Waiting frames have no input and must leave the filter's state alone.
            if (!sounding[i]) continue;
            filter.set(in[i].cutoffHz, filterRes);
            // The filtered sample replaces the oscillator's, and the last pass reads it from
            // there.
            in[i].oscillator = filter.process(in[i].oscillator);
        }
        float* part = buffer + 2 * start;
        for (int i = 0; i < rendered; ++i) {
            if (!sounding[i]) continue;
            const float out =
                voice_arithmetic::output<ScalarOps>(b.distGain, in[i].oscillator, in[i].amplitude);
            if (!std::isfinite(out)) {
                // The phases of this frame: the later ones were computed ahead.
                m.phase1 = atStart.phase1;
                m.phase2 = atStart.phase2;
                // Only sounding frames move the phases, the failing one included. If frames 0 to 2
                // wait and frame 5 fails, the count is 3. The filter also ran ahead, but silence()
                // clears it.
                voice_frame::replayPhases(
                    m.phase1, m.phase2, b.increment1, b.increment2, length,
                    static_cast<int>(std::count(sounding, sounding + i + 1, true)));
                silence(m);
                motion = m;
                return;
            }
            part[2 * i] += out;
            part[2 * i + 1] += out;
        }
        // Tested only after the later passes, so the frames before the note's end are heard.
        if (ended) break;
    }
    motion = m;
}

// Takes at most 32 voices, the group size renderVoices() uses; further ones would be ignored.
void SimpleSynth::renderOneByOne(SimpleSynth* const* voices, int count, float* buffer, int frames)
{
    SimpleSynth* live[32];
    const Block* blocks[32];
    int n = 0;
    for (int j = 0; j < count && n < 32; ++j) {
        live[n] = voices[j];
        // The pointers stay good for the whole call because no parameter or note changes while it
        // runs.
        blocks[n] = &live[n]->derivedBlock();
        ++n;
    }
    for (int i = 0; i < frames && n > 0; ++i) {
        float left = buffer[2 * i];
        float right = buffer[2 * i + 1];
        for (int j = 0; j < n; ++j) {
            float out = 0.0f;
            const Frame frame = live[j]->step(live[j]->motion, *blocks[j], out);
            if (frame == Frame::sounding) {
                left += out;
                right += out;
            } else if (frame == Frame::ended) {
                // The rest of the buffer gets nothing from this voice.
                for (int m = j + 1; m < n; ++m) {
                    // Closing the gap by shifting keeps the voices in order. Float sums depend on
                    // that order, so moving the last voice into the gap could change the samples.
                    live[m - 1] = live[m];
                    blocks[m - 1] = blocks[m];
                }
                --n;
                // The next voice now sits in slot j and still owes this frame. If slot 1 of 3
                // ends, j drops to 0 and the loop returns to slot 1.
                --j;
            }
        }
        buffer[2 * i] = left;
        buffer[2 * i + 1] = right;
    }
}

// Each parameter's field, in the order of the parameter table
// (audio/VoiceParameter.h): a number or one of the four curve flags.
struct SimpleSynth::Field {
    // Exactly one of the two pointers is set in each row; readers test flag first.
    float SimpleSynth::*number;
    bool SimpleSynth::*flag;
};

// A row out of place would store one parameter's value in another's field, and the count check
// above would not notice.
const SimpleSynth::Field SimpleSynth::fields[parameterTotal] = {
    {&SimpleSynth::waveAmount, nullptr},
    {&SimpleSynth::filterCutoff, nullptr},
    {&SimpleSynth::filterRes, nullptr},
    {nullptr, &SimpleSynth::filterAttackCurve},
    {nullptr, &SimpleSynth::filterReleaseCurve},
    {&SimpleSynth::filterAttackTime, nullptr},
    {&SimpleSynth::filterReleaseTime, nullptr},
    {&SimpleSynth::filterEnvAmount, nullptr},
    {nullptr, &SimpleSynth::attackCurve},
    {nullptr, &SimpleSynth::releaseCurve},
    {&SimpleSynth::attackTime, nullptr},
    {&SimpleSynth::releaseTime, nullptr},
    {&SimpleSynth::noteLength, nullptr},
    {&SimpleSynth::distGain, nullptr},
    {&SimpleSynth::octave, nullptr},
    {&SimpleSynth::detunedSawAmount, nullptr},
};

void SimpleSynth::setParameter(const std::string& name, float v, bool raw)
{
    const int index = voiceParameterIndex(name);
    // An unknown name changes nothing and leaves the derived block valid.
    if (index < 0) return;
    blockReady = false;
    const float value = voiceParameters[index].stored(v, raw);
    const Field& field = fields[index];
    if (field.flag) {
        // Exactly 0.5 counts as off.
        this->*field.flag = value > 0.5f;
    } else {
        this->*field.number = value;
    }
}

// Returns the value as stored, after the table's conversion, so it can differ from the one passed
// to setParameter(). Flags read as 1 or 0, and an index out of range gives 0.
float SimpleSynth::getParameter(int index) const
{
    if (index < 0 || index >= parameterTotal) return 0.0f;
    const Field& field = fields[index];
    if (field.flag) return this->*field.flag ? 1.0f : 0.0f;
    return this->*field.number;
}

std::string SimpleSynth::parameterName(int index) const
{
    if (index < 0 || index >= parameterTotal) return std::string();
    return voiceParameters[index].name;
}
