#pragma once

#include "app/CornerNotice.h"

#include <atomic>
#include <functional>

// M and N: all sound, or the music alone, off and on again, each told in the
// corner. Muted, the stream plays silence but the engine renders on, so the
// sequencer keeps time; the music silenced starts no notes, as -nm does.
class SoundSwitches {
  public:
    // Turns the engine's music on (true) or off.
    using MusicSwitch = std::function<void(bool)>;

    SoundSwitches(CornerNotice& notice, MusicSwitch music);

    // Once the engine is made: the music as the start chose.
    void startMusic(bool off);
    void toggleSound();
    void toggleMusic();

    // For the audio callback: no lock, no allocation.
    bool muted() const { return soundMuted.load(std::memory_order_relaxed); }
    bool musicMuted() const { return musicSilenced; }
    const CornerNotice& notice() const { return corner; }

  private:
    CornerNotice& corner;
    MusicSwitch music;
    std::atomic<bool> soundMuted{false};
    bool musicSilenced = false;
};
