#include "SimpleSynth.h"

#include "DriveTanh.h"
#include "EnvelopeCurve.h"
#include "WaveTables.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const parameterNames[SimpleSynth::parameterTotal] = {
    "waveAmount",        "filterCutoff",       "filterRes",
    "filterAttackCurve", "filterReleaseCurve", "filterAttackTime",
    "filterReleaseTime", "filterEnvAmount",    "attackCurve",
    "releaseCurve",      "attackTime",         "releaseTime",
    "noteLength",        "distGain",           "octave",
    "detunedSawAmount",
};

int parameterIndex(const std::string& name)
{
    for (int i = 0; i < SimpleSynth::parameterTotal; ++i) {
        if (name == parameterNames[i]) return i;
    }
    return -1;
}

// Attack up to `attack`, hold until `releaseStart`, then fall over `release`
// seconds. A release of no length has already fallen to 0 (the curve would
// divide by zero there).
inline float envelopeLevel(float t, float attack, float releaseStart, float release,
                           float attackShape, float releaseShape)
{
    if (t < attack) return envelope_curve::shape(t / attack, attackShape);
    if (t < releaseStart) return 1.0f;
    if (!(release > 0.0f)) return 0.0f;
    return 1.0f - envelope_curve::shape((t - releaseStart) / release, releaseShape);
}

inline float readTable(const float* table, float phase, int length)
{
    const int n = static_cast<int>(phase);
    const float fr = phase - static_cast<float>(n);
    const int next = n < length - 1 ? n + 1 : 0;
    return fr * table[next] + (1.0f - fr) * table[n];
}

// One period is `length` table samples. The common case needs one
// subtraction; a frequency beyond the sample rate, a negative or a
// non-finite one must still leave the phase inside the table.
inline float advancePhase(float phase, float increment, float length)
{
    phase += increment;
    if (phase >= length) phase -= length;
    if (phase >= 0.0f && phase < length) return phase;
    if (!std::isfinite(phase)) return 0.0f;
    phase = std::fmod(phase, length);
    if (phase < 0.0f) phase += length;
    return phase < length ? phase : 0.0f;
}

} // namespace

SimpleSynth::SimpleSynth()
    : active(false), waveAmount(0.0f), detunedSawAmount(0.0f), filterCutoff(0.5f), filterRes(0.0f),
      filterAttackCurve(false), filterReleaseCurve(false), filterAttackTime(0.25f),
      filterReleaseTime(0.5f), filterEnvAmount(0.01f), attackCurve(false), releaseCurve(false),
      attackTime(0.25f), releaseTime(0.5f), noteLength(0.5f), distGain(1.0f), octave(1.0f),
      tableLength(WaveTables::tableLength), sawTable(WaveTables::instance().saw(0)),
      squareTable(WaveTables::instance().square(0)), phase1(0.0f), phase2(0.0f), freq1(440.0f),
      freq2(439.0f), filter(), noteTime(0.0f), timeStep(2.2675737e-05f), delayPending(false),
      delaySamples(0)
{
}

bool SimpleSynth::noteOn(float frequencyHz, int delay)
{
    freq1 = octave * frequencyHz;
    freq2 = 0.999f * freq1;
    const int band = WaveTables::bandFor(freq1);
    sawTable = WaveTables::instance().saw(band);
    squareTable = WaveTables::instance().square(band);
    noteTime = 0.0f;
    delayPending = true;
    delaySamples = delay;
    active = true;
    return true;
}

// Everything a render call derives once from the parameters.
struct SimpleSynth::Block {
    float L, A, R, S;
    float FA, FR, FS;
    float ampAttackShape, ampReleaseShape, filterAttackShape, filterReleaseShape;
    float length, increment1, increment2, base;
    bool detuned;
};

void SimpleSynth::prepare(Block& b) const
{
    using envelope_curve::fastStart;
    using envelope_curve::slowStart;
    b.L = 2.0f * noteLength;
    b.A = attackTime * 0.999f * b.L;
    b.R = releaseTime * (b.L - b.A);
    b.S = (b.L - (b.R + b.A)) + b.A;
    b.FA = filterAttackTime * 0.999f * b.L;
    b.FR = filterReleaseTime * (b.L - b.FA);
    b.FS = (b.L - (b.FR + b.FA)) + b.FA;
    b.ampAttackShape = attackCurve ? slowStart : fastStart;
    b.ampReleaseShape = releaseCurve ? fastStart : slowStart;
    b.filterAttackShape = filterAttackCurve ? slowStart : fastStart;
    b.filterReleaseShape = filterReleaseCurve ? fastStart : slowStart;
    b.length = static_cast<float>(tableLength);
    b.increment1 = b.length / (44100.0f / freq1);
    b.increment2 = b.length / (44100.0f / freq2);
    b.base = filterCutoff * 10975.0f;
    b.detuned = detunedSawAmount > 0.0f;
}

[[gnu::always_inline]] inline SimpleSynth::Frame SimpleSynth::step(const Block& b, float& out)
{
    if (delayPending && delaySamples >= 0) {
        --delaySamples;
        if (delaySamples > 0) return Frame::waiting;
        delayPending = false;
    }

    noteTime += timeStep;
    if (noteTime > b.L) {
        active = false;
        return Frame::ended;
    }
    const float t = noteTime;
    const float a = envelopeLevel(t, b.A, b.S, b.R, b.ampAttackShape, b.ampReleaseShape);
    const float e = envelopeLevel(t, b.FA, b.FS, b.FR, b.filterAttackShape, b.filterReleaseShape) *
                    filterEnvAmount;

    const float saw = readTable(sawTable, phase1, tableLength);
    const float square = readTable(squareTable, phase1, tableLength);
    float osc = (1.0f - waveAmount) * saw + waveAmount * square;
    if (b.detuned) {
        const float saw2 = readTable(sawTable, phase2, tableLength);
        osc = saw2 * detunedSawAmount + osc;
    }
    phase1 = advancePhase(phase1, b.increment1, b.length);
    phase2 = advancePhase(phase2, b.increment2, b.length);

    const float cutoffHz =
        e < 0.0f ? (e * b.base + b.base) + 50.0f : (e * (11025.0f - b.base) + b.base) + 50.0f;
    filter.set(cutoffHz, filterRes);
    const float y = filter.process(osc);

    out = driveTanh(distGain * y) * a * 0.5f;
    return Frame::sounding;
}

void SimpleSynth::render(float* buffer, int frames)
{
    SimpleSynth* self = this;
    renderVoices(&self, 1, buffer, frames);
}

void SimpleSynth::renderVoices(SimpleSynth* const* voices, int count, float* buffer, int frames)
{
    constexpr int group = 32;
    if (frames < 1) return;
    for (int first = 0; first < count; first += group) {
        SimpleSynth* live[group];
        int n = 0;
        for (int j = first; j < count && j < first + group; ++j) {
            if (voices[j]->active) live[n++] = voices[j];
        }
        // Side by side pays off from two voices and a few frames on; both
        // ways give the same samples.
        if (n >= 2 && frames >= 16) {
            renderInLanes(live, n, buffer, frames);
        } else {
            renderOneByOne(live, n, buffer, frames);
        }
    }
}

void SimpleSynth::renderOneByOne(SimpleSynth* const* voices, int count, float* buffer, int frames)
{
    SimpleSynth* live[32];
    Block blocks[32];
    int n = 0;
    for (int j = 0; j < count && n < 32; ++j) {
        live[n] = voices[j];
        live[n]->prepare(blocks[n]);
        ++n;
    }
    for (int i = 0; i < frames && n > 0; ++i) {
        float left = buffer[2 * i];
        float right = buffer[2 * i + 1];
        for (int j = 0; j < n; ++j) {
            float out = 0.0f;
            const Frame frame = live[j]->step(blocks[j], out);
            if (frame == Frame::sounding) {
                left += out;
                right += out;
            } else if (frame == Frame::ended) {
                // The rest of the buffer gets nothing from this voice.
                for (int m = j + 1; m < n; ++m) {
                    live[m - 1] = live[m];
                    blocks[m - 1] = blocks[m];
                }
                --n;
                --j;
            }
        }
        buffer[2 * i] = left;
        buffer[2 * i + 1] = right;
    }
}

void SimpleSynth::setParameter(const std::string& name, float v, bool raw)
{
    switch (parameterIndex(name)) {
    case 0:
        waveAmount = v;
        break;
    case 1:
        filterCutoff = raw ? v : 0.5f * v + 0.5f * v / ((v - 1.0f) * -9.0f + v);
        break;
    case 2:
        filterRes = v;
        break;
    case 3:
        filterAttackCurve = v > 0.5f;
        break;
    case 4:
        filterReleaseCurve = v > 0.5f;
        break;
    case 5:
        filterAttackTime = v;
        break;
    case 6:
        filterReleaseTime = v;
        break;
    case 7:
        filterEnvAmount = v;
        break;
    case 8:
        attackCurve = v > 0.5f;
        break;
    case 9:
        releaseCurve = v > 0.5f;
        break;
    case 10:
        attackTime = v;
        break;
    case 11:
        releaseTime = v;
        break;
    case 12:
        noteLength = raw ? v : v * 0.95f + 0.05f;
        break;
    case 13:
        distGain = raw ? v : v * 3.0f + 1.0f;
        break;
    case 14:
        if (raw) {
            octave = v;
        } else if (v < 0.9f) {
            octave = 4.0f;
        } else if (v < 1.9f) {
            octave = 2.0f;
        } else if (v < 2.9f) {
            octave = 1.0f;
        } else if (v < 3.9f) {
            octave = 0.5f;
        } else {
            octave = 0.25f;
        }
        break;
    case 15:
        detunedSawAmount = v;
        break;
    default:
        break;
    }
}

float SimpleSynth::getParameter(int index) const
{
    auto flag = [](bool b) { return b ? 1.0f : 0.0f; };
    switch (index) {
    case 0:
        return waveAmount;
    case 1:
        return filterCutoff;
    case 2:
        return filterRes;
    case 3:
        return flag(filterAttackCurve);
    case 4:
        return flag(filterReleaseCurve);
    case 5:
        return filterAttackTime;
    case 6:
        return filterReleaseTime;
    case 7:
        return filterEnvAmount;
    case 8:
        return flag(attackCurve);
    case 9:
        return flag(releaseCurve);
    case 10:
        return attackTime;
    case 11:
        return releaseTime;
    case 12:
        return noteLength;
    case 13:
        return distGain;
    case 14:
        return octave;
    case 15:
        return detunedSawAmount;
    default:
        return 0.0f;
    }
}

std::string SimpleSynth::parameterName(int index) const
{
    if (index < 0 || index >= parameterTotal) return std::string();
    return parameterNames[index];
}

// ---- Several voices side by side ----------------------------------------
// The same operations as step(), each on four voices at once (GCC vector
// types), so the voices share instructions. The helpers are
// inlined into the one function that is built for two instruction sets.

#pragma GCC diagnostic ignored "-Wpsabi" // vectors pass only between inlined helpers

namespace {

constexpr int laneCount = 4;
typedef float LaneFloat __attribute__((vector_size(4 * laneCount)));
typedef int LaneInt __attribute__((vector_size(4 * laneCount)));
typedef unsigned LaneUnsigned __attribute__((vector_size(4 * laneCount)));
typedef double LaneDouble __attribute__((vector_size(8 * laneCount)));
typedef long long LaneWideInt __attribute__((vector_size(8 * laneCount)));

#define LANE_INLINE [[gnu::always_inline]] inline

LANE_INLINE LaneFloat splat(float v)
{
    return LaneFloat{} + v;
}

LANE_INLINE LaneDouble splat(double v)
{
    return LaneDouble{} + v;
}

LANE_INLINE LaneWideInt wide(LaneInt m)
{
    return __builtin_convertvector(m, LaneWideInt);
}

LANE_INLINE LaneInt narrow(LaneWideInt m)
{
    return __builtin_convertvector(m, LaneInt);
}

LANE_INLINE bool any(LaneInt m)
{
    int bits = 0;
    for (int j = 0; j < laneCount; ++j)
        bits |= m[j];
    return bits != 0;
}

LANE_INLINE LaneFloat shape(LaneFloat x, LaneFloat m)
{
    return x / ((x - 1.0f) * m + x);
}

LANE_INLINE LaneFloat envelopeLanes(LaneFloat t, LaneFloat attack, LaneFloat releaseStart,
                                    LaneFloat release, LaneFloat attackShape,
                                    LaneFloat releaseShape)
{
    // Only the sections some lane is in are worth their divisions.
    const LaneInt inAttack = t < attack, inHold = t < releaseStart;
    LaneFloat level = splat(1.0f);
    if (any(~inHold)) {
        const LaneFloat falling =
            release > 0.0f ? 1.0f - shape((t - releaseStart) / release, releaseShape) : splat(0.0f);
        level = inHold ? level : falling;
    }
    if (any(inAttack)) level = inAttack ? shape(t / attack, attackShape) : level;
    return level;
}

LANE_INLINE LaneFloat driveTanhLanes(LaneFloat x)
{
    using namespace drive_tanh;
    // Lanes outside the polynomial's range take other results below; keep
    // their exponent finite all the same.
    LaneFloat inside = x > limit ? splat(limit) : x;
    inside = inside < -limit ? splat(-limit) : inside;
    inside = x != x ? splat(0.0f) : inside;
    const LaneFloat twice = 2.0f * inside;
    const LaneFloat kf = (twice * log2e + roundingMagic) - roundingMagic;
    const LaneFloat r = (twice - kf * ln2High) - kf * ln2Low;
    const LaneFloat p =
        1.0f +
        r * (1.0f + r * (0.5f + r * (0.16666667f +
                                     r * (0.041666668f + r * (0.008333334f + r * 0.0013888889f)))));
    const LaneUnsigned bits = (LaneUnsigned)(__builtin_convertvector(kf, LaneInt) + 127) << 23;
    const LaneFloat e = p * (LaneFloat)bits;
    const LaneFloat viaExp = 1.0f - 2.0f / (e + 1.0f);
    const LaneFloat x2 = x * x;
    const LaneFloat series =
        x * (1.0f + x2 * (-0.33333334f + x2 * (0.13333334f + x2 * -0.053968254f)));
    const LaneFloat magnitude = (LaneFloat)((LaneInt)x & 0x7fffffff);
    LaneFloat result = magnitude < smallX ? series : viaExp;
    result = x > limit ? splat(1.0f) : result;
    result = x < -limit ? splat(-1.0f) : result;
    return x != x ? x : result;
}

// Interpolated table reads; `offset` is each lane's table within the block.
LANE_INLINE LaneFloat readLanes(const float* block, LaneInt offset, LaneFloat phase, int length)
{
    const LaneInt n = __builtin_convertvector(phase, LaneInt);
    const LaneFloat fr = phase - __builtin_convertvector(n, LaneFloat);
    const LaneInt next = n < length - 1 ? n + 1 : LaneInt{};
    const LaneInt at = offset + n, atNext = offset + next;
    LaneFloat here, there;
    for (int j = 0; j < laneCount; ++j) {
        here[j] = block[at[j]];
        there[j] = block[atNext[j]];
    }
    return fr * there + (1.0f - fr) * here;
}

} // namespace

struct SimpleSynth::Lanes {
    SimpleSynth* voice[laneCount];
    int used = 0;
    LaneInt live{}, delayPending{}, delaySamples{}, sawOffset{}, squareOffset{};
    LaneFloat noteTime{}, phase1{}, phase2{}, increment1{}, increment2{};
    LaneDouble cutoff{}, resonance{}, y1{}, y2{}, y3{}, y4{}, oldX{}, oldY1{}, oldY2{}, oldY3{},
        x{}, r{}, p{}, k{};
    // Each lane's sound: the voices side by side may belong to different
    // instruments.
    LaneFloat L{}, A{}, R{}, S{}, FA{}, FR{}, FS{}, ampAttackShape{}, ampReleaseShape{},
        filterAttackShape{}, filterReleaseShape{}, base{}, waveAmount{}, detunedAmount{},
        filterEnvAmount{}, distGain{}, timeStep{};
    LaneInt detuned{};
    LaneDouble filterRes{};

    void load(SimpleSynth* const* voices, int count, const float* tables)
    {
        used = count;
        for (int j = 0; j < laneCount; ++j) {
            const bool in = j < count;
            SimpleSynth* v = in ? voices[j] : voices[0];
            voice[j] = v;
            Block b;
            v->prepare(b);
            live[j] = in ? -1 : 0;
            delayPending[j] = v->delayPending ? -1 : 0;
            delaySamples[j] = v->delaySamples;
            noteTime[j] = v->noteTime;
            phase1[j] = v->phase1;
            phase2[j] = v->phase2;
            increment1[j] = b.increment1;
            increment2[j] = b.increment2;
            L[j] = b.L;
            A[j] = b.A;
            R[j] = b.R;
            S[j] = b.S;
            FA[j] = b.FA;
            FR[j] = b.FR;
            FS[j] = b.FS;
            ampAttackShape[j] = b.ampAttackShape;
            ampReleaseShape[j] = b.ampReleaseShape;
            filterAttackShape[j] = b.filterAttackShape;
            filterReleaseShape[j] = b.filterReleaseShape;
            base[j] = b.base;
            waveAmount[j] = v->waveAmount;
            detunedAmount[j] = v->detunedSawAmount;
            filterEnvAmount[j] = v->filterEnvAmount;
            distGain[j] = v->distGain;
            timeStep[j] = v->timeStep;
            detuned[j] = b.detuned ? -1 : 0;
            filterRes[j] = static_cast<double>(v->filterRes);
            sawOffset[j] = static_cast<int>(v->sawTable - tables);
            squareOffset[j] = static_cast<int>(v->squareTable - tables);
            const LadderFilter::State f = v->filter.state();
            cutoff[j] = f.cutoff;
            resonance[j] = f.resonance;
            y1[j] = f.y1;
            y2[j] = f.y2;
            y3[j] = f.y3;
            y4[j] = f.y4;
            oldX[j] = f.oldX;
            oldY1[j] = f.oldY1;
            oldY2[j] = f.oldY2;
            oldY3[j] = f.oldY3;
            x[j] = f.x;
            r[j] = f.r;
            p[j] = f.p;
            k[j] = f.k;
        }
    }

    void store() const
    {
        for (int j = 0; j < used; ++j) {
            SimpleSynth* v = voice[j];
            v->active = live[j] != 0;
            v->delayPending = delayPending[j] != 0;
            v->delaySamples = delaySamples[j];
            v->noteTime = noteTime[j];
            v->phase1 = phase1[j];
            v->phase2 = phase2[j];
            v->filter.setState({cutoff[j], resonance[j], y1[j], y2[j], y3[j], y4[j], oldX[j],
                                oldY1[j], oldY2[j], oldY3[j], x[j], r[j], p[j], k[j]});
        }
    }

    LANE_INLINE static void clear(LaneWideInt m, LaneDouble& a, LaneDouble& b, LaneDouble& c,
                                  LaneDouble& d, LaneDouble& e, LaneDouble& f, LaneDouble& g,
                                  LaneDouble& h)
    {
        const LaneDouble zero{};
        a = m ? zero : a;
        b = m ? zero : b;
        c = m ? zero : c;
        d = m ? zero : d;
        e = m ? zero : e;
        f = m ? zero : f;
        g = m ? zero : g;
        h = m ? zero : h;
    }

    // One frame of all lanes; adds the sounding ones in lane order.
    LANE_INLINE void step(const float* tables, float& left, float& right)
    {
        const LaneInt pending = live & delayPending & (delaySamples >= 0);
        delaySamples = pending ? delaySamples - 1 : delaySamples;
        const LaneInt waiting = pending & (delaySamples > 0);
        delayPending = (pending & ~waiting) ? LaneInt{} : delayPending;
        const LaneInt run = live & ~waiting;
        if (!any(run)) return;

        const LaneFloat advanced = noteTime + timeStep;
        noteTime = run ? advanced : noteTime;
        const LaneInt ended = run & (noteTime > L);
        live = live & ~ended;
        const LaneInt sounding = run & ~ended;
        if (!any(sounding)) return;

        const LaneFloat t = noteTime;
        const LaneFloat a = envelopeLanes(t, A, S, R, ampAttackShape, ampReleaseShape);
        const LaneFloat e =
            envelopeLanes(t, FA, FS, FR, filterAttackShape, filterReleaseShape) * filterEnvAmount;

        constexpr int length = WaveTables::tableLength;
        constexpr float lengthF = static_cast<float>(length);
        const LaneFloat sawValue = readLanes(tables, sawOffset, phase1, length);
        const LaneFloat squareValue = readLanes(tables, squareOffset, phase1, length);
        LaneFloat osc = (1.0f - waveAmount) * sawValue + waveAmount * squareValue;
        if (any(detuned & sounding)) {
            const LaneFloat withSecond =
                readLanes(tables, sawOffset, phase2, length) * detunedAmount + osc;
            osc = detuned ? withSecond : osc;
        }

        LaneFloat next1 = phase1 + increment1, next2 = phase2 + increment2;
        next1 = next1 >= lengthF ? next1 - lengthF : next1;
        next2 = next2 >= lengthF ? next2 - lengthF : next2;
        const LaneInt outside = (next1 < 0.0f) | (next1 >= lengthF) | (next1 != next1) |
                                (next2 < 0.0f) | (next2 >= lengthF) | (next2 != next2);
        if (any(outside & sounding)) {
            for (int j = 0; j < laneCount; ++j) {
                next1[j] = advancePhase(phase1[j], increment1[j], lengthF);
                next2[j] = advancePhase(phase2[j], increment2[j], lengthF);
            }
        }
        phase1 = sounding ? next1 : phase1;
        phase2 = sounding ? next2 : phase2;

        const LaneFloat cutoffHz =
            e < 0.0f ? (e * base + base) + 50.0f : (e * (11025.0f - base) + base) + 50.0f;

        // The filter: coefficients, then one step with its self-clearing.
        LaneDouble c = __builtin_convertvector(cutoffHz, LaneDouble);
        c = c < 50.0 ? splat(50.0) : c;
        const LaneDouble res = filterRes;
        // The coefficients depend on cutoff and resonance only: while the
        // envelopes hold the cutoff still, the last ones serve again.
        LaneDouble P = p, K = k, R = r;
        const LaneInt changed = narrow((c != cutoff) | (res != resonance));
        if (any(changed & sounding)) {
            const LaneDouble f = 2.0 * c / 44100.0;
            P = f * (1.8 - 0.8 * f);
            K = 2.0 * P - 1.0;
            const LaneDouble tt = (1.0 - P) * 1.386249;
            const LaneDouble t2 = 12.0 + tt * tt;
            R = res * (t2 + 6.0 * tt) / (t2 - 6.0 * tt);
        }

        const LaneDouble X = __builtin_convertvector(osc, LaneDouble) - R * y4;
        LaneDouble Y1 = y1, Y2 = y2, Y3 = y3, Y4 = y4, OX = oldX, O1 = oldY1, O2 = oldY2,
                   O3 = oldY3;
        const LaneWideInt blownIn = X == -HUGE_VAL;
        if (any(narrow(blownIn))) clear(blownIn, Y1, Y2, Y3, Y4, OX, O1, O2, O3);
        Y1 = X * P + OX * P - K * Y1;
        Y2 = Y1 * P + O1 * P - K * Y2;
        Y3 = Y2 * P + O2 * P - K * Y3;
        Y4 = Y3 * P + O3 * P - K * Y4;
        const LaneWideInt notANumber = Y4 != Y4;
        if (any(narrow(notANumber))) clear(notANumber, Y1, Y2, Y3, Y4, OX, O1, O2, O3);
        Y4 = Y4 - (Y4 * Y4 * Y4) / 6.0;
        const LaneWideInt infinite = (Y4 == HUGE_VAL) | (Y4 == -HUGE_VAL);
        if (any(narrow(infinite))) clear(infinite, Y1, Y2, Y3, Y4, OX, O1, O2, O3);

        const LaneWideInt commit = wide(sounding);
        cutoff = commit ? c : cutoff;
        resonance = commit ? res : resonance;
        r = commit ? R : r;
        p = commit ? P : p;
        k = commit ? K : k;
        x = commit ? X : x;
        y1 = commit ? Y1 : y1;
        y2 = commit ? Y2 : y2;
        y3 = commit ? Y3 : y3;
        y4 = commit ? Y4 : y4;
        oldX = commit ? X : oldX;
        oldY1 = commit ? Y1 : oldY1;
        oldY2 = commit ? Y2 : oldY2;
        oldY3 = commit ? Y3 : oldY3;

        const LaneFloat y = __builtin_convertvector(Y4, LaneFloat);
        const LaneFloat out = driveTanhLanes(distGain * y) * a * 0.5f;
        for (int j = 0; j < laneCount; ++j) {
            if (!sounding[j]) continue;
            left += out[j];
            right += out[j];
        }
    }
};

// Built twice: for the AVX2 units most machines have, and for any x86-64. A
// run-time choice instead of an ifunc, which the sanitizers' runtimes do not
// survive.
struct SimpleSynth::LaneEntry {
    LANE_INLINE static void run(SimpleSynth* const* live, int count, float* buffer, int frames)
    {
        constexpr int groupLimit = 32 / laneCount;
        const float* tables = WaveTables::instance().table(0);
        Lanes groups[groupLimit];
        const int groupCount = std::min(groupLimit, (count + laneCount - 1) / laneCount);
        for (int g = 0; g < groupCount; ++g) {
            const int first = g * laneCount;
            groups[g].load(live + first, std::min(laneCount, count - first), tables);
        }
        for (int i = 0; i < frames; ++i) {
            float left = buffer[2 * i];
            float right = buffer[2 * i + 1];
            LaneInt anyLive{};
            for (int g = 0; g < groupCount; ++g) {
                groups[g].step(tables, left, right);
                anyLive |= groups[g].live;
            }
            buffer[2 * i] = left;
            buffer[2 * i + 1] = right;
            if (!any(anyLive)) break;
        }
        for (int g = 0; g < groupCount; ++g)
            groups[g].store();
    }

#if defined(__x86_64__) || defined(__i386__)
    __attribute__((target("avx2"))) static void wide(SimpleSynth* const* live, int count,
                                                     float* buffer, int frames)
    {
        run(live, count, buffer, frames);
    }
#endif

    static void plain(SimpleSynth* const* live, int count, float* buffer, int frames)
    {
        run(live, count, buffer, frames);
    }
};

void SimpleSynth::renderInLanes(SimpleSynth* const* live, int count, float* buffer, int frames)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        LaneEntry::wide(live, count, buffer, frames);
        return;
    }
#endif
    LaneEntry::plain(live, count, buffer, frames);
}
