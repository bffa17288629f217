#pragma once

#include <string>

// The settings folder, "<application-data folder>/Vantorel", created (with
// its parents) when it is missing. Without an application-data folder it is
// the relative name ".Vantorel", neither tested nor created.
std::string settingsDirectory();

// The settings file inside the settings folder.
std::string settingsFilePath();

// Writes the settings file with its default contents (CR LF line ends),
// whole or not at all; a failure prints one line and leaves no file.
void writeDefaultSettings();
// The same into a given file (the one the caller has already located).
void writeDefaultSettingsTo(const std::string& path);

// The per-user options used when the command line is empty. Constructing it
// finds or creates the folder, writes the default file when there is none (or
// an empty one) and reads the file. The file is never written back. What the
// file does not set has the value a first start writes, so a start without a
// usable file plays as a first start does.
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

    // The display's size once constructed without "w" or "h" lines; these
    // are what it is without a display.
    int width = 1024;
    int height = 768;
    int antialias = 0;
    bool fullScreen = true;
    bool noSound = false;
    bool noMusic = false;
    std::string audioApi = "ALSA";

    // Longer lines are cut to this length; the rest of such a line is dropped.
    static constexpr std::size_t maxLineLength = 127;

  private:
    bool widthRead = false;
    bool heightRead = false;
};
