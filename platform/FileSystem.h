#pragma once

#include <string>
#include <vector>

// What the file system says about a path.
struct PathStatus {
    bool readable = false;  // its attributes could be read
    bool directory = false; // only meaningful when readable
    bool regular = false;   // a plain file; only meaningful when readable
    int error = 0;          // errno of the failure when not readable
};

PathStatus pathStatus(const std::string& path);
bool isNotFoundError(int error);
// The system's text for an errno value, e.g. "No such file or directory".
std::string systemErrorText(int error);

// Creates the folder and any missing parents, each with mode 0700.
// True when the folder exists afterwards.
bool makeDirectories(const std::string& path);

// Writes the file whole or not at all: the bytes go to a new file beside it,
// which then takes the name in one step, so a reader (another copy of the
// game) finds the old file, no file, or the new one, never a part of it.
// False when anything failed (a full disk, no permission); the new file is
// then removed and the name left as it was.
bool writeFileWhole(const std::string& path, const std::string& bytes);

// The entry names of a folder in the file system's order, without "." and "..".
// False when the folder cannot be listed.
bool listDirectory(const std::string& path, std::vector<std::string>& names);

// The running executable's full path; empty when it cannot be found.
std::string executablePath();
