#pragma once

#include "audio/PolyphonicSynth.h"
#include "audio/SequencerCursor.h"
#include "audio/Synthesizer.h"

#include <array>
#include <iostream>
#include <memory>
#include <mutex>

class FilePath;

// The audio engine: five polyphonic instruments, four drums, the step
// sequencer and its 8 x 16 pattern. One engine lock guards it: render() holds
// it for a whole buffer, the main thread's calls take it briefly. The lock is
// recursive, so the bar listener may call the engine from inside render().
//
// Pattern rows 0-3 play instruments 0-3 (values index the pitch table, 0-7),
// rows 4-7 trigger kick, clap, hat and crash (any value >= 0, odd = accent);
// -1 is a rest. Instrument 4 plays only the chord of playBom().
class AudioSingleton : public SequencerCursor::Callback {
  public:
    class Callback {
      public:
        virtual ~Callback() = default;
        virtual void onBar() = 0; // on the audio thread, engine lock held
    };

    static constexpr int rowCount = 8;
    static constexpr int stepCount = SequencerCursor::stepCount;
    static constexpr int instrumentCount = 5;
    static constexpr int drumCount = 4;
    // The instrument without a pattern row: it sounds only playBom's chord.
    static constexpr int chordInstrument = 4;

    // The game's engine, with its data beside the executable. The first call
    // makes it, telling what is wrong with the data files on `messages`.
    static AudioSingleton& instance(std::ostream& messages);
    static AudioSingleton& instance() { return instance(std::cout); }

    // An engine reading "synthPatches" and "pitches" from dataDirectory.
    explicit AudioSingleton(const FilePath& dataDirectory, std::ostream& messages = std::cout);
    ~AudioSingleton() override = default;
    AudioSingleton(const AudioSingleton&) = delete;
    AudioSingleton& operator=(const AudioSingleton&) = delete;

    // Adds one buffer of music into interleaved stereo frames.
    void render(float* interleavedStereo, unsigned long frames);
    void onStep(int step, int sampleOffset) override;

    void toggleStep(int row, int step, int value);
    void clearAll();
    void restart();
    void setListener(Callback* listener);
    void playBom();
    // Off: the pattern no longer starts notes or drums; bars are still
    // reported and playBom still sounds.
    void setMusicEnabled(bool enabled);

    int cell(int row, int step) const;
    float pitch(int index) const;

    // For tests and benchmarks only, while no other thread renders.
    PolyphonicSynth& instrument(int index) { return instruments[static_cast<std::size_t>(index)]; }
    Synthesizer& drum(int index) { return *drums[static_cast<std::size_t>(index)]; }
    const SequencerCursor& sequencer() const { return cursor; }

  private:
    void renderSources(float* buffer, int frames);

    SequencerCursor cursor;
    std::array<PolyphonicSynth, instrumentCount> instruments;
    std::array<std::shared_ptr<Synthesizer>, drumCount> drums;
    int pattern[rowCount][stepCount];
    float pitchTable[8];
    Callback* listener;
    bool musicEnabled;
    mutable std::recursive_mutex engineLock;
};
