#pragma once

#include <string>

// The settings folder, "<application-data folder>/Vantorel", created (with
// its parents) when it is missing. Without an application-data folder it is
// the relative name ".Vantorel", neither tested nor created.
std::string settingsDirectory();

// The settings file inside the settings folder.
std::string settingsFilePath();

// Writes the settings file with its default contents (CR LF line ends).
void writeDefaultSettings();
// The same into a given file (the one the caller has already located).
void writeDefaultSettingsTo(const std::string& path);

// The per-user options used when the command line is empty. Constructing it
// finds or creates the folder, writes the default file when there is none and
// reads the file. The file is never written back.
class Settings {
  public:
    Settings();
    // A record with the values it holds before any file is read.
    struct Unread {};
    explicit Settings(Unread) {}

    // Interprets the file's contents line by line.
    void readContents(const std::string& contents);
    // Interprets one line of the file (its line end already removed).
    void readLine(const std::string& line);

    int width = 1024;
    int height = 768;
    int antialias = 6;
    bool fullScreen = true;
    bool noSound = false;
    bool noMusic = false;
    std::string audioApi = "DirectSound";

    // Longer lines are cut to this length; the rest of such a line is dropped.
    static constexpr std::size_t maxLineLength = 127;
};
