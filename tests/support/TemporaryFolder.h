#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away. The one scratch folder of every test.
class TemporaryFolder {
  public:
    TemporaryFolder()
    {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        do {
            folder = base / ("zarnovel-test-" + std::to_string(seed()));
        } while (!std::filesystem::create_directory(folder));
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path() const { return folder.string(); }
    std::string path(const std::string& relative) const { return (folder / relative).string(); }

    // Writes a file (binary, exactly these bytes), making its folders; gives
    // the file's path.
    std::string write(const std::string& relative, const std::string& bytes) const
    {
        const auto file = folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    void makeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(folder / relative);
    }

  private:
    std::filesystem::path folder;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
