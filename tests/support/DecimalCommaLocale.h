#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>
#include <unistd.h>

// A locale that writes numbers with a decimal comma, made once per test
// program with localedef into a private folder (LOCPATH), so the system need
// not have it generated. Empty when it cannot be made (the `locales` package
// holds localedef's sources).
inline const std::string& decimalCommaLocale()
{
    static const std::string name = [] {
        char folder[] = "/tmp/zarnovel-locale-XXXXXX";
        if (!mkdtemp(folder)) return std::string();
        const std::string command =
            std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // localedef warns (status 1) about details of the sources it still compiles.
        if (status == -1 || !std::filesystem::exists(std::string(folder) + "/de_DE.UTF-8"))
            return std::string();
        setenv("LOCPATH", folder, 1);
        return std::string("de_DE.UTF-8");
    }();
    return name;
}

// While it lives, the process runs in the decimal-comma locale, as the window
// layer leaves it for a player in most of Europe; `withStreams` also makes it
// the global C++ locale, which new streams take.
class DecimalCommaScope {
  public:
    explicit DecimalCommaScope(bool withStreams = false) : streams(withStreams)
    {
        const std::string& name = decimalCommaLocale();
        active = !name.empty() && std::setlocale(LC_ALL, name.c_str()) != nullptr;
        if (active && streams) std::locale::global(std::locale(name));
    }
    ~DecimalCommaScope()
    {
        if (streams) std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    DecimalCommaScope(const DecimalCommaScope&) = delete;
    DecimalCommaScope& operator=(const DecimalCommaScope&) = delete;

    // True when the locale is in force and really writes a decimal comma.
    bool active = false;

  private:
    bool streams;
};
