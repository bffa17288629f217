#pragma once

#include <iostream>
#include <string>
#include <vector>

// A path as one narrow string. No normalisation: child() always inserts one
// separator, relative paths stay relative.
class FilePath {
  public:
    FilePath() = default;
    explicit FilePath(std::string text) : text(std::move(text)) {}

    const std::string& str() const { return text; }
    FilePath child(const std::string& name) const;

    bool exists() const;
    bool isFile() const;
    // Prints the system's error text to `messages` when it cannot tell; so do
    // the two below, which ask it.
    bool isDirectory(std::ostream& messages = std::cout) const;
    std::string extension(std::ostream& messages = std::cout) const;

    int entryCount(std::ostream& messages = std::cout) const;
    FilePath entry(int index) const;

    static FilePath executableDirectory();
    // The folder holding the game's data folders ("levels", "synthPatches",
    // "pitches", "fonts"), looked for once and remembered; the first call
    // tells on `messages` when there is none.
    static FilePath dataDirectory(std::ostream& messages);
    static FilePath dataDirectory() { return dataDirectory(std::cout); }
    // The executable's folder itself when it holds the data (the build tree, an
    // unpacked archive), else "../share/games/zarnovel" from it (an installed
    // game, whatever the prefix). When neither does, prints one line naming
    // both and gives the executable's folder, so each missing file then
    // reports itself as it would without the lookup.
    static FilePath dataDirectoryBeside(const FilePath& executableFolder,
                                        std::ostream& messages = std::cout);
    static std::vector<FilePath> systemFontDirectories();

  private:
    std::string text;
};
