#pragma once

class FilePath;

// Pitch files: one number per line, twice the wanted frequency in Hz; the
// first eight lines fill the table, later lines are free for comments.
namespace pitch_reader {

constexpr int pitchCount = 8;

// Picks one entry of the folder at random and, when it is a "txt" file,
// reads it into the table. Anything else leaves the table as it was.
void loadPitches(const FilePath& folder, float* pitchTable);

// Reads up to eight lines; each sets its entry to half its number. A line
// without a number repeats the previous line's number (0 for the first).
void readPitchFile(const FilePath& file, float* pitchTable);

} // namespace pitch_reader
