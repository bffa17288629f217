#pragma once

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
    bool isDirectory() const; // prints the system's error text when it cannot tell
    std::string extension() const;

    int entryCount() const;
    FilePath entry(int index) const;

    static FilePath executableDirectory();
    static std::vector<FilePath> systemFontDirectories();

  private:
    std::string text;
};
