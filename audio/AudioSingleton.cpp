#include "audio/AudioSingleton.h"

#include "audio/ClapSynth.h"
#include "audio/CrashSynth.h"
#include "audio/HatSynth.h"
#include "audio/KickSynth.h"
#include "audio/PitchReader.h"
#include "platform/FilePath.h"

#include <cmath>

namespace {

const char* const patchFiles[AudioSingleton::instrumentCount] = {
    "SeqBass.inl", "SeqPad.inl", "SeqHi.inl", "SeqDuck.inl", "Bom.inl",
};

// A step lasts 5512.5 frames, so a block shorter than that holds at most one
// step change: a drum hit twice within one long buffer still plays both hits
// instead of the later trigger replacing the earlier one.
constexpr unsigned long longestBlock = 4096;
constexpr int firstDrumRow = 4;

bool insidePattern(int row, int step)
{
    return row >= 0 && row < AudioSingleton::rowCount && step >= 0 &&
           step < AudioSingleton::stepCount;
}

} // namespace

AudioSingleton& AudioSingleton::instance(std::ostream& messages)
{
    static AudioSingleton engine(FilePath::dataDirectory(), messages);
    return engine;
}

AudioSingleton::AudioSingleton(const FilePath& dataDirectory, std::ostream& messages)
    : cursor(), instruments(), drums(), pattern{}, pitchTable{}, listener(nullptr),
      musicEnabled(true)
{
    const FilePath patches = dataDirectory.child("synthPatches");
    for (int k = 0; k < instrumentCount; ++k) {
        instruments[static_cast<std::size_t>(k)].loadPatch(patches.child(patchFiles[k]), messages);
    }
    drums[0] = std::make_shared<KickSynth>();
    drums[1] = std::make_shared<ClapSynth>();
    drums[2] = std::make_shared<HatSynth>();
    drums[3] = std::make_shared<CrashSynth>();
    for (auto& row : pattern) {
        for (int& value : row)
            value = -1;
    }
    pitch_reader::loadPitches(dataDirectory.child("pitches"), pitchTable, messages);
    cursor.setCallback(this);
}

void AudioSingleton::render(float* buffer, unsigned long frames)
{
    std::lock_guard<std::recursive_mutex> hold(engineLock);
    float* const first = buffer;
    const unsigned long total = frames;
    while (frames > 0) {
        const int block = static_cast<int>(frames < longestBlock ? frames : longestBlock);
        cursor.advance(block);
        renderSources(buffer, block);
        buffer += 2 * static_cast<unsigned long>(block);
        frames -= static_cast<unsigned long>(block);
    }
    // The voices silence themselves on a sample that is not finite; this is
    // the last guard before the device, which would play it at full scale.
    for (float* sample = first; sample != first + 2 * total; ++sample) {
        if (!std::isfinite(*sample)) *sample = 0.0f;
    }
}

void AudioSingleton::renderSources(float* buffer, int frames)
{
    bool drumSounding = false;
    for (const auto& d : drums)
        drumSounding = drumSounding || d->isActive();
    if (!drumSounding) {
        // Without drums the mix is every voice of instruments 0 to 4 in
        // order: rendered together, the voices of different instruments
        // overlap their work, and each frame sums them in the same order.
        SimpleSynth* sounding[instrumentCount * PolyphonicSynth::voiceCount];
        int n = 0;
        for (PolyphonicSynth& instrument : instruments)
            n += instrument.collectActive(sounding + n);
        SimpleSynth::renderVoices(sounding, n, buffer, frames);
        return;
    }
    for (int k = 0; k < drumCount; ++k) {
        instruments[static_cast<std::size_t>(k)].render(buffer, frames);
        Synthesizer& d = *drums[static_cast<std::size_t>(k)];
        if (d.isActive()) d.render(buffer, frames);
    }
    instruments[chordInstrument].render(buffer, frames);
}

void AudioSingleton::onStep(int step, int sampleOffset)
{
    if (step == 0 && listener) listener->onBar();
    if (!musicEnabled) return;
    for (int r = 0; r < firstDrumRow; ++r) {
        const int v = pattern[r][step];
        // The pitch table has eight entries; larger values are no note.
        if (v >= 0 && v < 8) {
            instruments[static_cast<std::size_t>(r)].noteOn(pitchTable[v], sampleOffset);
        }
    }
    for (int r = firstDrumRow; r < rowCount; ++r) {
        const int v = pattern[r][step];
        if (v >= 0)
            drums[static_cast<std::size_t>(r - firstDrumRow)]->trigger(true, sampleOffset,
                                                                       v % 2 == 1);
    }
}

void AudioSingleton::toggleStep(int row, int step, int value)
{
    if (!insidePattern(row, step)) return;
    std::lock_guard<std::recursive_mutex> hold(engineLock);
    int& target = pattern[row][step];
    target = target == value ? -1 : value;
}

void AudioSingleton::clearAll()
{
    std::lock_guard<std::recursive_mutex> hold(engineLock);
    for (auto& row : pattern) {
        for (int& value : row)
            value = -1;
    }
}

void AudioSingleton::restart()
{
    std::lock_guard<std::recursive_mutex> hold(engineLock);
    cursor.restart();
}

void AudioSingleton::setListener(Callback* newListener)
{
    std::lock_guard<std::recursive_mutex> hold(engineLock);
    listener = newListener;
}

void AudioSingleton::playBom()
{
    std::lock_guard<std::recursive_mutex> hold(engineLock);
    PolyphonicSynth& chord = instruments[chordInstrument];
    chord.noteOn(110.0f, 0);
    chord.noteOn(220.0f, 0);
    chord.noteOn(223.0f, 0);
}

void AudioSingleton::setMusicEnabled(bool enabled)
{
    std::lock_guard<std::recursive_mutex> hold(engineLock);
    musicEnabled = enabled;
}

int AudioSingleton::cell(int row, int step) const
{
    if (!insidePattern(row, step)) return -1;
    std::lock_guard<std::recursive_mutex> hold(engineLock);
    return pattern[row][step];
}

float AudioSingleton::pitch(int index) const
{
    if (index < 0 || index >= 8) return 0.0f;
    std::lock_guard<std::recursive_mutex> hold(engineLock);
    return pitchTable[index];
}
