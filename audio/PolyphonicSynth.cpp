/*
 * Runs a bank of voices as one instrument: a patch value goes to every voice, a note to a single
 * one. A patch passes from file to text to numbered lines, and its parameter count must match
 * before the first value is applied. noteOn marks its voice in a bit mask, collectActive drops the
 * marks of voices gone idle, and render hands the remaining ones to the voice class in one call.
 */
#include "audio/PolyphonicSynth.h"

#include "audio/VoiceParameter.h"
#include "platform/BoundedFile.h"
#include "platform/DecimalReader.h"
#include "platform/FilePath.h"

#include <bit>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Line numbers of the patch format, counted from 1.
constexpr int countLine = 23;
constexpr int firstValueLine = 26;
constexpr std::string::size_type countColumn = 26;

// A line as text-mode reading gives it: without its line end, also a
// carriage return left by a file written on Windows.
bool readLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool skipLines(std::istream& in, int count)
{
    std::string ignored;
    for (int i = 0; i < count; ++i) {
        if (!readLine(in, ignored)) return false;
    }
    return true;
}

// The characters from the count column up to the line's last one.
bool readCount(const std::string& line, int& count)
{
    // At least 28 characters are needed, since the last one is dropped. A line of 29 gives the two
    // at indexes 26 and 27, counted from 0.
    if (line.size() <= countColumn + 1) return false;
    return readDecimal(line.substr(countColumn, line.size() - countColumn - 1), count);
}

// A value line loses its last two characters (the "f," of a C initialiser).
bool readValue(const std::string& line, float& value)
{
    // "0.25f," is read as "0.25"; a line of two characters or fewer holds no value.
    if (line.size() <= 2) return false;
    return readDecimal(line.substr(0, line.size() - 2), value);
}

} // namespace

void PolyphonicSynth::loadPatch(const FilePath& file, std::ostream& messages)
{
    const BoundedFile read = BoundedFile::read(file.str(), BoundedFile::textLimit);
    if (read.wasRefused()) {
        messages << "PolyphonicSynth: Not reading patch file " << file.str() << ": " << read.reason
                 << std::endl;
        return;
    }
    if (!read.wasRead()) {
        messages << "PolyphonicSynth: Could not open patch file " << file.str() << std::endl;
        return;
    }
    readPatch(read.contents, file, messages);
}

void PolyphonicSynth::readPatch(const std::string& contents, const FilePath& file,
                                std::ostream& messages)
{
    std::istringstream in(contents);
    std::string line;
    int count = 0;
    if (!skipLines(in, countLine - 1) || !readLine(in, line) || !readCount(line, count)) {
        messages << "PolyphonicSynth: No parameter count in patch file " << file.str() << std::endl;
        return;
    }
    if (count != voices[0].parameterCount()) {
        messages << "PolyphonicSynth: Number of parameters in file does not match synth's number "
                    "of parameters."
                 << std::endl;
        return;
    }

    if (!skipLines(in, firstValueLine - countLine - 1)) return;
    // Lines past the last parameter can set nothing.
    int index = 0;
    while (index < count && readLine(in, line)) {
        // The closing brace of the initialiser ends the values early; parameters not reached keep
        // theirs.
        if (!line.empty() && line[0] == '}') break;
        float value = 0.0f;
        // A line without a number keeps its parameter as it was.
        if (readValue(line, value)) setFromPatch(index, value, file, messages);
        // Advances for unreadable and refused lines too, because a value finds its parameter by
        // position alone.
        ++index;
    }
}

PolyphonicSynth::PolyphonicSynth()
{
    // Set before any patch is read, so the level also holds when loading fails.
    for (SimpleSynth& v : voices)
        v.setParameter("distGain", fallbackDistGain, true);
}

void PolyphonicSynth::setFromPatch(int index, float value, const FilePath& file,
                                   std::ostream& messages)
{
    // Lines past the last parameter change nothing.
    if (index < 0 || index >= voiceParameterCount) return;
    const VoiceParameter& parameter = voiceParameters[index];
    if (!parameter.accepts(value)) {
        messages << "PolyphonicSynth: Refused " << parameter.name << " = " << value
                 << " in patch file " << file.str() << " (allowed " << parameter.lowest << " to "
                 << parameter.highest << "); kept " << voices[0].getParameter(index) << "."
                 << std::endl;
        return;
    }
    for (SimpleSynth& v : voices)
        v.setParameter(parameter.name, value, true);
}

bool PolyphonicSynth::noteOn(float frequencyHz, int delaySamples)
{
    for (int i = 0; i < voiceCount; ++i) {
        SimpleSynth& v = voices[static_cast<std::size_t>(i)];
        if (v.isActive()) continue;
        // Marked before the voice answers. A mark too many costs one look in collectActive, while
        // a missing one would leave a sounding voice out of render.
        mayBeActive |= 1u << i;
        return v.noteOn(frequencyHz, delaySamples);
    }
    return false;
}

void PolyphonicSynth::render(float* buffer, int frames)
{
    // Left uninitialised: collectActive fills the first entries, and its return value tells
    // renderVoices how many to use.
    SimpleSynth* sounding[voiceCount];
    SimpleSynth::renderVoices(sounding, collectActive(sounding), buffer, frames);
}

int PolyphonicSynth::collectActive(SimpleSynth** out)
{
    int n = 0;
    // Each round clears the lowest set bit, so a mask of binary 1010 visits voice 1, then voice 3.
    // The loop works on a copy, which lets it clear marks in mayBeActive as it goes. The caller's
    // array needs room for voiceCount pointers.
    for (std::uint32_t bits = mayBeActive; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        SimpleSynth& v = voices[static_cast<std::size_t>(i)];
        if (v.isActive()) {
            out[n++] = &v;
        } else {
            mayBeActive &= ~(1u << i);
        }
    }
    return n;
}

int PolyphonicSynth::busyVoices() const
{
    // Asks the voices themselves, since the mask may still mark some that have ended.
    int busy = 0;
    for (const SimpleSynth& v : voices)
        busy += v.isActive() ? 1 : 0;
    return busy;
}
