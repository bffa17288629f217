/*
 * Keeps two independent flags; a music change is pushed to the engine at once through the
 * callback, while the sound flag is only stored and waits to be read through muted().
 */
#include "app/SoundSwitches.h"

#include "platform/TestLines.h"

SoundSwitches::SoundSwitches(CornerNotice& notice, MusicSwitch music)
    : corner(notice), music(std::move(music))
{
}

void SoundSwitches::startMusic(bool off)
{
    musicSilenced = off;
    // Inverted, because the flag means silenced and the callback takes enabled.
    music(!off);
}

void SoundSwitches::toggleSound()
{
    soundMuted = !soundMuted;
    corner.show(soundMuted ? "Sound off" : "Sound on");
    TestLines::tell(corner.text());
}

void SoundSwitches::toggleMusic()
{
    musicSilenced = !musicSilenced;
    music(!musicSilenced);
    corner.show(musicSilenced ? "Music off" : "Music on");
    TestLines::tell(corner.text());
}
