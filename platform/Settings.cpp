#include "platform/Settings.h"

#include "platform/BoundedFile.h"
#include "platform/DecimalReader.h"
#include "platform/DisplaySize.h"
#include "platform/FileSystem.h"
#include "platform/UserFolders.h"

#include <iostream>
#include <sstream>

namespace {

const char* const folderName = "Vantorel";
const char* const fileName = "/Vantorel.conf";

// From position `from` of the line, as a decimal integer; the field keeps its
// value when there is no number there (false).
bool readInteger(const std::string& line, std::size_t from, int& field)
{
    return line.size() >= from && readDecimal(line.substr(from), field);
}

void readBoolean(const std::string& line, std::size_t from, bool& field)
{
    int value = 0;
    if (line.size() < from || !readDecimal(line.substr(from), value)) return;
    if (value == 0) field = false;
    if (value == 1) field = true;
}

} // namespace

std::string settingsDirectory()
{
    const std::string appData = applicationDataFolder();
    if (appData.empty()) {
        std::cout << "Error: Could not find Application Data directory.\n";
        return ".Vantorel";
    }
    const std::string folder = appData + "/" + folderName;
    const PathStatus status = pathStatus(folder);
    if (status.readable) return folder;
    if (isNotFoundError(status.error)) {
        if (makeDirectories(folder)) std::cout << "Created " << folder << " path.\n";
    } else {
        std::cout << "Could not create " << folder << " path.\n";
    }
    return folder;
}

std::string settingsFilePath()
{
    return settingsDirectory() + fileName;
}

void writeDefaultSettings()
{
    writeDefaultSettingsTo(settingsFilePath());
}

void writeDefaultSettingsTo(const std::string& path)
{
    const DisplaySize display = primaryDisplaySize();
    std::ostringstream text;
    text << "w " << display.width << "\r\n"
         << "h " << display.height << "\r\n"
         << "a 0\r\n"
         << "f 1\r\n"
         << "ns 0\r\n"
         << "nm 0\r\n"
         // PortAudio on Linux has no DirectSound; ALSA is what every Linux system has.
         << "aa ALSA\r\n";
    if (!writeFileWhole(path, text.str())) std::cout << "Could not create " << path << '\n';
}

Settings::Settings()
{
    const std::string path = settingsFilePath();
    BoundedFile read = BoundedFile::read(path, BoundedFile::textLimit);
    // An empty file is what a full disk left of an earlier first start: it
    // counts as missing, as does one that cannot be opened. Writing is only
    // for a missing name or a plain file; a FIFO or a device is left alone.
    if (read.outcome == BoundedFile::Outcome::Missing ||
        (read.wasRead() && read.contents.empty())) {
        const PathStatus status = pathStatus(path);
        if (!status.readable || status.regular) writeDefaultSettingsTo(path);
        read = BoundedFile::read(path, BoundedFile::textLimit);
    }
    if (read.wasRefused())
        std::cout << "Settings: Not reading " << path << ": " << read.reason << '\n';
    else if (read.wasRead())
        readContents(read.contents);

    // Without a line for them, the display's size, as a first start writes.
    if (!widthRead || !heightRead) {
        const DisplaySize display = primaryDisplaySize();
        if (!widthRead) width = display.width;
        if (!heightRead) height = display.height;
    }
}

void Settings::readContents(const std::string& contents)
{
    std::istringstream file(contents);
    std::string line;
    while (std::getline(file, line)) {
        if (line.size() > maxLineLength) line.resize(maxLineLength);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        readLine(line);
    }
}

void Settings::readLine(const std::string& line)
{
    if (line.empty()) return;
    const char second = line.size() > 1 ? line[1] : '\0';
    switch (line[0]) {
    case 'w':
        widthRead = readInteger(line, 2, width) || widthRead;
        break;
    case 'h':
        heightRead = readInteger(line, 2, height) || heightRead;
        break;
    case 'a':
        if (second == 'a') {
            audioApi = line.size() > 3 ? line.substr(3) : std::string();
        } else {
            readInteger(line, 2, antialias);
        }
        break;
    case 'f':
        readBoolean(line, 2, fullScreen);
        break;
    case 'n':
        if (second == 's') readBoolean(line, 3, noSound);
        if (second == 'm') readBoolean(line, 3, noMusic);
        break;
    default:
        break;
    }
}
