#pragma once

#include "app/LaunchOptions.h"
#include "platform/DisplaySize.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class Settings;

// Turns the argument list (or, when it is empty, the settings) into the
// launch options. Each option is looked for in a pass of its own over the
// whole list, so the value of one option can still be the name of another.
class CommandLineOptions {
  public:
    using DisplayQuery = std::function<DisplaySize()>;

    // "--help" anywhere prints the help text to `out` and throws FatalError
    // with "\n". The display is asked only when a default size is needed.
    static LaunchOptions fromArguments(const std::vector<std::string>& arguments,
                                       const DisplayQuery& display, std::ostream& out);
    // A width or height that no window can have (0, negative, beyond 16
    // bits) takes the display's, with the options' "Using default" line.
    static LaunchOptions fromSettings(const Settings& settings, const DisplayQuery& display,
                                      std::ostream& out);
    static bool usableSide(int pixels);
    // Whether the game opens a window rather than taking the screen, as
    // fromArguments or fromSettings will decide: known before anything else.
    static bool windowed(const std::vector<std::string>& arguments, const Settings& settings);
    // What the start takes: the arguments', or the settings' when there are
    // none; a copy that is not the first on its display opens a window.
    static LaunchOptions forStart(const std::vector<std::string>& arguments,
                                  const Settings& settings, bool firstCopy,
                                  const DisplayQuery& display, std::ostream& out);

    static const char* helpText();
};
