#pragma once

#include "audio/LadderFilter.h"
#include "audio/MonophonicSynth.h"
#include "audio/VoiceFrame.h"

// The subtractive voice: a sawtooth/square wavetable oscillator plus a
// detuned sawtooth, a ladder low-pass whose cutoff follows its own envelope,
// tanh drive and an amplitude envelope. Runs at 44100 frames per second.
// Times are fractions of the note; noteLength is half the note in seconds.
class SimpleSynth : public MonophonicSynth {
  public:
    static constexpr int parameterTotal = 16;

    SimpleSynth();

    void render(float* buffer, int frames) override;
    bool noteOn(float frequencyHz, int delaySamples) override;
    void setParameter(const std::string& name, float value, bool raw) override;
    int parameterCount() const override { return parameterTotal; }
    float getParameter(int index) const override;
    std::string parameterName(int index) const override;

    // Renders several voices frame by frame, adding them in the order given
    // (the same sums as rendering them one after another), so the work of
    // independent voices overlaps. Idle voices may be passed; they add nothing.
    // The side-by-side engine is in VoiceLanes.h, the choice of the way in
    // SimpleSynthPaths.cpp.
    static void renderVoices(SimpleSynth* const* voices, int count, float* buffer, int frames);

    // The ways renderVoices can go; all give the same samples. automatic
    // takes the side-by-side lanes from two voices and 16 frames on, with
    // AVX2 where the processor has it.
    enum class Path { automatic, oneByOne, portableLanes, avx2Lanes };
    // Test and benchmark only: forces one path for every render that
    // follows (avx2Lanes only where hasAvx2()). Not while a stream runs.
    static void forcePath(Path path);
    static bool hasAvx2();

    bool isActive() const { return motion.live; }
    float frequency() const { return freq1; }
    // For tests and benchmarks only.
    const float* currentSawTable() const { return sawTable; }
    const float* currentSquareTable() const { return squareTable; }
    float mainPhase() const { return motion.phase1; }
    void setMainPhase(float phase) { motion.phase1 = phase; }

  private:
    // Everything a render call derives once from the parameters and the note.
    typedef voice_frame::Sound<float, bool> Block;
    // What the frames change: whether a note sounds or waits, the countdown
    // to its start, its time and the two phases.
    typedef voice_frame::Motion<float, int, bool> Motion;
    struct Field;
    static const Field fields[parameterTotal];
    template <int W, bool Avx2> struct Lanes;
    struct LaneEntry;
    enum class Frame { waiting, sounding, ended };
    void prepare(Block& block) const;
    // The block for the current parameters and note, computed again only
    // after one of them changed: with 1-frame buffers it would otherwise cost
    // two divisions a voice every frame.
    const Block& derivedBlock()
    {
        if (!blockReady) {
            prepare(block);
            blockReady = true;
        }
        return block;
    }
    inline Frame source(Motion& m, const Block& block, bool wild,
                        voice_frame::Source<float>& out) const;
    inline Frame step(Motion& m, const Block& block, float& out);
    void renderAlone(float* buffer, int frames);
    // Ends the note and clears the filter: what a voice whose sample is not
    // finite gets, so that sample and the rest of its note add nothing. The
    // phases stay where that sample left them, as at a note's end.
    void silence(Motion& m)
    {
        m.live = false;
        m.pending = false;
        filter = LadderFilter();
    }
    static void renderOneByOne(SimpleSynth* const* live, int count, float* buffer, int frames);
    static void renderInLanes(SimpleSynth* const* live, int count, float* buffer, int frames,
                              bool avx2);
    // The side-by-side render, built for any processor and, on x86, for AVX2.
    static void renderLanesPortable(SimpleSynth* const* live, int count, float* buffer, int frames);
    static void renderLanesAvx2(SimpleSynth* const* live, int count, float* buffer, int frames);

    Motion motion;
    float waveAmount;
    float detunedSawAmount;
    float filterCutoff;
    float filterRes;
    bool filterAttackCurve;
    bool filterReleaseCurve;
    float filterAttackTime;
    float filterReleaseTime;
    float filterEnvAmount;
    bool attackCurve;
    bool releaseCurve;
    float attackTime;
    float releaseTime;
    float noteLength;
    float distGain;
    float octave;
    int tableLength;
    const float* sawTable;
    const float* squareTable;
    float freq1;
    float freq2;
    LadderFilter filter;
    float timeStep;
    Block block;
    bool blockReady;
};
