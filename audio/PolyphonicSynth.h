#pragma once

#include "audio/SimpleSynth.h"

#include <array>
#include <cstdint>
#include <iostream>
#include <string>

class FilePath;

// One instrument: 32 voices that always share one sound. A note goes to the
// lowest-numbered idle voice; with all 32 sounding it is dropped.
class PolyphonicSynth {
  public:
    static constexpr int voiceCount = 32;
    // The level of an instrument whose patch does not set one (missing,
    // unreadable or refused): with the voice's initial sound, a note as loud
    // as the shipped patches' middle one. The voice's own initial 1.0 plays
    // three times louder than the music and clips in chords.
    static constexpr float fallbackDistGain = 0.3f;

    PolyphonicSynth();

    // Sets all voices from a patch file (line-positional text, see
    // synthPatches/). Problems print one line to `messages`; the voices keep
    // their sound.
    void loadPatch(const FilePath& file, std::ostream& messages = std::cout);
    // The same from a patch file's contents; `file` names it in messages.
    void readPatch(const std::string& contents, const FilePath& file,
                   std::ostream& messages = std::cout);

    bool noteOn(float frequencyHz, int delaySamples);
    void render(float* buffer, int frames);

    // For tests only: voices still sounding.
    int busyVoices() const;
    // Appends the sounding voices, in index order; returns how many.
    int collectActive(SimpleSynth** out);
    // A voice to change directly (it may then sound: collectActive looks at it).
    SimpleSynth& voice(int index)
    {
        mayBeActive |= 1u << index;
        return voices[static_cast<std::size_t>(index)];
    }
    const SimpleSynth& voice(int index) const { return voices[static_cast<std::size_t>(index)]; }

  private:
    // A value line's value for the parameter at index, on every voice, or
    // a line naming the file and the parameter when it is out of range.
    void setFromPatch(int index, float value, const FilePath& file, std::ostream& messages);

    std::array<SimpleSynth, voiceCount> voices;
    // A bit for each voice that may be sounding: set when a note starts (or
    // the voice is handed out), cleared when collectActive finds it idle. So
    // a 1-frame buffer does not look at all 32 voices.
    std::uint32_t mayBeActive = 0;
};
