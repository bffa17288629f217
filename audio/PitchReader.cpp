#include "audio/PitchReader.h"

#include "audio/RandomSource.h"
#include "platform/FilePath.h"

#include <fstream>
#include <sstream>
#include <string>

namespace pitch_reader {

void loadPitches(const FilePath& folder, float* pitchTable)
{
    const int count = folder.entryCount();
    const FilePath chosen = folder.entry(RandomSource::instance().nextInt(count));
    if (!chosen.exists() || chosen.extension() != "txt") return;
    readPitchFile(chosen, pitchTable);
}

void readPitchFile(const FilePath& file, float* pitchTable)
{
    std::ifstream in(file.str());
    if (!in) return;
    double number = 0.0;
    for (int entry = 0; entry < pitchCount; ++entry) {
        std::string line;
        std::getline(in, line);
        if (in.bad() || (in.fail() && !in.eof())) return;
        std::istringstream text(line);
        double read = 0.0;
        if (text >> read) number = read;
        pitchTable[entry] = static_cast<float>(number * 0.5);
        // The read that met the end of the file was the last one.
        if (in.eof()) return;
    }
}

} // namespace pitch_reader
