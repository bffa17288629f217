#pragma once

#include "audio/AudioSingleton.h"

#include <vector>

// Looks at the game's audio engine from a test, with no stream running.
class AudioProbe {
  public:
    // Voices of the chord instrument still sounding; a chord takes three.
    static int chordVoices()
    {
        return AudioSingleton::instance().instrument(AudioSingleton::chordInstrument).busyVoices();
    }

    // Renders until the chord instrument is quiet (bounded), so that chords
    // left over from earlier tests do not count.
    static void settleChords()
    {
        std::vector<float> buffer(2 * 4096);
        for (int i = 0; i < 2000 && chordVoices() > 0; ++i) {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            AudioSingleton::instance().render(buffer.data(), 4096);
        }
    }

    static bool patternSilent()
    {
        for (int row = 0; row < AudioSingleton::rowCount; ++row)
            for (int step = 0; step < AudioSingleton::stepCount; ++step)
                if (AudioSingleton::instance().cell(row, step) != -1) return false;
        return true;
    }

    // Renders `seconds` of audio into a scratch buffer.
    static void render(double seconds)
    {
        std::vector<float> buffer(2 * 4096);
        for (long done = 0; done < static_cast<long>(seconds * 44100); done += 4096) {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            AudioSingleton::instance().render(buffer.data(), 4096);
        }
    }
};
