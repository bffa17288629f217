#pragma once

#include <iostream>
#include <string>

class FilePath;

// Pitch files: one number per line, twice the wanted frequency in Hz; the
// first eight lines fill the table, later lines are free for comments.
namespace pitch_reader {

constexpr int pitchCount = 8;

// Reads every "txt" entry of the folder and picks one at random among those
// that give a pitch, so a stray file, a folder or a damaged file is never the
// pick while a good one exists. Without any, the table stays as it was and a
// line to `messages` says so.
void loadPitches(const FilePath& folder, float* pitchTable, std::ostream& messages = std::cout);

// Reads up to eight lines; each sets its entry to half its number. A line
// without a number repeats the previous line's number (0 for the first).
// True when some entry became an audible (positive) pitch. A file that is not
// a regular file, or is too large, is refused with a line saying why.
bool readPitchFile(const FilePath& file, float* pitchTable, std::ostream& messages = std::cout);
// The same from a pitch file's contents.
bool readPitchText(const std::string& contents, float* pitchTable);

} // namespace pitch_reader
