/*
 * Fills a table of eight frequencies from text. Each candidate file of a folder is parsed into a
 * table of its own, and the caller's table is written only after one of them has been picked.
 * Control runs from folder to file to text, and the text parser's result decides whether a file
 * can be picked at all.
 */
#include "audio/PitchReader.h"

#include "audio/RandomSource.h"
#include "platform/BoundedFile.h"
#include "platform/FilePath.h"

#include <array>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace pitch_reader {

void loadPitches(const FilePath& folder, float* pitchTable, std::ostream& messages)
{
    using Table = std::array<float, pitchCount>;
    std::vector<Table> usable;
    const int count = folder.entryCount(messages);
    for (int i = 0; i < count; ++i) {
        const FilePath entry = folder.entry(i);
        if (!entry.exists() || entry.extension(messages) != "txt") continue;
        // Zeroed for each file, because a short file leaves the entries after its last line
        // unwritten.
        Table table{};
        if (readPitchFile(entry, table.data(), messages)) usable.push_back(table);
    }
    if (usable.empty()) {
        messages << "PitchReader: No pitch file with a pitch in " << folder.str() << std::endl;
        return;
    }
    // The list has at least one table here, and the result is used as an index unchecked, so it
    // must lie in 0 to size - 1.
    const int pick = RandomSource::instance().nextInt(static_cast<int>(usable.size()));
    const Table& chosen = usable[static_cast<std::size_t>(pick)];
    for (int entry = 0; entry < pitchCount; ++entry)
        pitchTable[entry] = chosen[static_cast<std::size_t>(entry)];
}

bool readPitchFile(const FilePath& file, float* pitchTable, std::ostream& messages)
{
    const BoundedFile read = BoundedFile::read(file.str(), BoundedFile::textLimit);
    if (read.wasRefused())
        messages << "PitchReader: Not reading pitch file " << file.str() << ": " << read.reason
                 << std::endl;
    if (!read.wasRead()) return false;
    return readPitchText(read.contents, pitchTable);
}

bool readPitchText(const std::string& contents, float* pitchTable)
{
    std::istringstream in(contents);
    double number = 0.0;
    bool audible = false;
    for (int entry = 0; entry < pitchCount; ++entry) {
        std::string line;
        std::getline(in, line);
        // Reading nothing at the end of the file sets both fail and eof, and is let through as an
        // empty line. So "440" with a line end gives 220 in entries 0 and 1 and leaves the rest as
        // they were.
        if (in.bad() || (in.fail() && !in.eof())) break;
        std::istringstream text(line);
        // Whatever locale the process runs in, a pitch is written with a full stop.
        text.imbue(std::locale::classic());
        double read = 0.0;
        // Read through a second variable, because a failed extraction can store 0 in its target
        // and lose the number to repeat.
        if (text >> read) number = read;
        pitchTable[entry] = static_cast<float>(number * 0.5);
        audible = audible || pitchTable[entry] > 0.0f;
        // The read that met the end of the file was the last one.
        if (in.eof()) break;
    }
    return audible;
}

} // namespace pitch_reader
