#pragma once

#include "audio/NumberOps.h"
#include "audio/VoiceArithmetic.h"

// A voice's frame before its filter, written once for one voice (F = float,
// N = int, masks M = bool, Ops = ScalarOps) and for voices side by side
// (vectors of floats and ints, masks as int vectors of -1 and 0, the lanes'
// own Ops): the start delay, the note's time and end, the envelopes, the
// oscillators and their phases, the filter's cutoff. One voice is one lane.
namespace voice_frame {

#define VOICE_INLINE [[gnu::always_inline]] inline

// What a voice's frames change.
template <class F, class N, class M> struct Motion {
    M live;      // a note sounds or waits to
    M pending;   // it waits for its start frame
    N countdown; // frames to its start
    F noteTime, phase1, phase2;
};

// What a voice's frames hold still during a render call: its parameters and
// what follows from them and the note. Times in seconds, increments in
// table samples per frame.
template <class F, class M> struct Sound {
    F timeStep, L, A, R, S, FA, FR, FS;
    F ampAttackShape, ampReleaseShape, filterAttackShape, filterReleaseShape;
    F increment1, increment2, base, waveAmount, detunedAmount, filterEnvAmount, distGain;
    M detuned;
};

// A frame's values before the filter.
template <class F> struct Source {
    F amplitude, oscillator, cutoffHz;
};

// A table position's saw and square values there and one further on.
template <class F> struct TablePoints {
    F sawHere, sawThere, squareHere, squareThere;
};

// Phases inside the table that step by at most half of it stay inside with
// one subtraction at most. Whether some lane's are not so.
template <class Ops, class F, class N, class M>
VOICE_INLINE bool wild(const Motion<F, N, M>& m, const Sound<F, M>& s, float length)
{
    const M tame = Ops::mask(s.increment1 >= 0.0f) & Ops::mask(s.increment1 <= 0.5f * length) &
                   Ops::mask(s.increment2 >= 0.0f) & Ops::mask(s.increment2 <= 0.5f * length) &
                   Ops::mask(m.phase1 >= 0.0f) & Ops::mask(m.phase1 < length) &
                   Ops::mask(m.phase2 >= 0.0f) & Ops::mask(m.phase2 < length);
    return !Ops::all(tame);
}

// Both phases one frame on where `sounding`; past the table's end they wrap.
// Wild lanes (see wild()) take the exact rule of advancePhase, which gives
// the others the same numbers.
template <class Ops, class F, class M>
VOICE_INLINE void advancePhases(F& phase1, F& phase2, F increment1, F increment2, float length,
                                M sounding, bool wild)
{
    F next1, next2;
    if (wild) {
        const auto exact = [length](float phase, float increment) {
            return voice_arithmetic::advancePhase(phase, increment, length);
        };
        next1 = Ops::eachLane(phase1, increment1, exact);
        next2 = Ops::eachLane(phase2, increment2, exact);
    } else {
        next1 = phase1 + increment1;
        next2 = phase2 + increment2;
        next1 = next1 >= length ? next1 - length : next1;
        next2 = next2 >= length ? next2 - length : next2;
    }
    phase1 = sounding ? next1 : phase1;
    phase2 = sounding ? next2 : phase2;
}

// One frame: the lanes that sound in it, with their values before the filter
// in `out` (other lanes' values there mean nothing). A note started with
// delay d first sounds in its d-th frame (the first when d is 0 or 1); a
// note whose time passes its length ends, and its lane stays silent.
template <class Ops, class F, class N, class M, class Tables>
VOICE_INLINE M frame(Motion<F, N, M>& m, const Sound<F, M>& s, const Tables& tables, float length,
                     bool wild, Source<F>& out)
{
    M run = m.live;
    if (Ops::any(m.pending)) {
        const M due = m.live & m.pending & Ops::mask(m.countdown >= 0);
        m.countdown = due ? m.countdown - 1 : m.countdown;
        const M waiting = due & Ops::mask(m.countdown > 0);
        const M starts = due & Ops::mask(m.countdown <= 0);
        m.pending = starts ? M{} : m.pending;
        run = waiting ? M{} : run;
    }
    if (!Ops::any(run)) return run;

    m.noteTime = run ? m.noteTime + s.timeStep : m.noteTime;
    const M ended = run & Ops::mask(m.noteTime > s.L);
    if (Ops::any(ended)) {
        m.live = ended ? M{} : m.live;
        run = ended ? M{} : run;
        if (!Ops::any(run)) return run;
    }
    const M sounding = run;

    const F t = m.noteTime;
    out.amplitude =
        voice_arithmetic::envelope<Ops>(t, s.A, s.S, s.R, s.ampAttackShape, s.ampReleaseShape);
    const F e = voice_arithmetic::envelope<Ops>(t, s.FA, s.FS, s.FR, s.filterAttackShape,
                                                s.filterReleaseShape) *
                s.filterEnvAmount;

    // The oscillators read at the phases before this frame's step.
    const N n1 = Ops::truncate(m.phase1);
    const F fraction1 = m.phase1 - Ops::toFloat(n1);
    const TablePoints<F> at1 = tables.at(n1);
    const F saw = voice_arithmetic::interpolate(fraction1, at1.sawHere, at1.sawThere);
    const F square = voice_arithmetic::interpolate(fraction1, at1.squareHere, at1.squareThere);
    F osc = voice_arithmetic::waveMix(s.waveAmount, saw, square);
    if (Ops::any(s.detuned)) {
        const N n2 = Ops::truncate(m.phase2);
        const F fraction2 = m.phase2 - Ops::toFloat(n2);
        const TablePoints<F> at2 = tables.at(n2);
        const F saw2 = voice_arithmetic::interpolate(fraction2, at2.sawHere, at2.sawThere);
        osc = s.detuned ? voice_arithmetic::withDetuned(osc, saw2, s.detunedAmount) : osc;
    }
    out.oscillator = osc;
    advancePhases<Ops>(m.phase1, m.phase2, s.increment1, s.increment2, length, sounding, wild);

    out.cutoffHz = voice_arithmetic::cutoffHz(e, s.base);
    return sounding;
}

// The phases of one lane after `frames` sounding frames from `phase1` and
// `phase2`: where a voice stops whose later frames were computed ahead and
// then dropped (its sample was not finite), as if they never were.
VOICE_INLINE void replayPhases(float& phase1, float& phase2, float increment1, float increment2,
                               float length, int frames)
{
    for (int f = 0; f < frames; ++f)
        advancePhases<ScalarOps>(phase1, phase2, increment1, increment2, length, true, true);
}

#undef VOICE_INLINE

} // namespace voice_frame
