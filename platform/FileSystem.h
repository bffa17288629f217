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

// The entry names of a folder in the file system's order, without "." and "..".
// False when the folder cannot be listed.
bool listDirectory(const std::string& path, std::vector<std::string>& names);

// The running executable's full path; empty when it cannot be found.
std::string executablePath();
