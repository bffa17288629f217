/*
 * Builds the launch options from one of two sources, the argument list or the settings; forStart
 * picks the source by whether the list is empty. The argument route makes a separate pass for each
 * option, with valuePass for those that take a value and flagPass for bare ones. Both routes ask
 * the display for its size at most once, and only when a side needs a default. windowed answers
 * earlier than either, through the same windowFlag test that fromArguments uses.
 */
#include "app/CommandLineOptions.h"

#include "app/FatalError.h"
#include "platform/DecimalReader.h"
#include "platform/Settings.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

using Arguments = std::vector<std::string>;

bool matches(const std::string& argument, const char* longForm, const char* shortForm)
{
    // Only the whole argument counts, upper and lower case apart: "-win" is not taken for "-w",
    // nor is "-w800".
    return argument == longForm || argument == shortForm;
}

// Calls `take` with the value after each occurrence; the pass goes on after
// the value. Returns whether the option occurred at all (also as the last
// argument, without a value).
template <typename Take>
bool valuePass(const Arguments& arguments, const char* longForm, const char* shortForm, Take take)
{
    bool occurred = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!matches(arguments[i], longForm, shortForm)) continue;
        occurred = true;
        if (i + 1 >= arguments.size()) break;
        take(arguments[i + 1]);
        // Steps over the value so that this pass does not read it as an option: in "-w -w 5" the
        // second "-w" is handed to `take` and 5 is passed over.
        ++i;
    }
    return occurred;
}

// Looks at every argument, the values of other options included: "-aa -ns" both names an audio API
// "-ns" and switches the sound off.
bool flagPass(const Arguments& arguments, const char* longForm, const char* shortForm)
{
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        return matches(argument, longForm, shortForm);
    });
}

// Shared by windowed and fromArguments, so that the early answer and the final options go by the
// same spellings.
bool windowFlag(const Arguments& arguments)
{
    return flagPass(arguments, "--windowed", "-win");
}

// With the option absent, `value` keeps what the caller put there. `occurred` lets a caller tell
// that case from an option that was given, which the number alone cannot show.
void integerPass(const Arguments& arguments, const char* longForm, const char* shortForm,
                 int& value, bool* occurred = nullptr)
{
    const bool seen = valuePass(arguments, longForm, shortForm,
                                [&](const std::string& text) { readDecimal(text, value); });
    if (occurred) *occurred = seen;
}

} // namespace

// The text is a string literal: it lives as long as the program and nobody has to free it.
const char* CommandLineOptions::helpText()
{
    return "\n"
           "Zarnovel Episode\n"
           "\n"
           "Usage:\n"
           "Zarnovel.exe -w [width] -h [height] -a [val] win -ns -nm -aa [name]\n"
           "\n"
           "Flags:\n"
           "--width [val] | -w [val]:\tSet the width of the window.\n"
           "--height [val] | -h [val]:\tSet the height of the window.\n"
           "--antialias [val] | -a [val]:\tSets the antialiasing level (2, 4, or 6).\n"
           "--windowed | -win:\t\tSets whether to start the game in a window rather than "
           "fullscreen.\n"
           "--nosound | -ns:\t\tSwitches off the sound output.\n"
           "--nomusic | -nm:\t\tSwitches off the background music.\n"
           "--audio-api [name] | -aa [name]:\t\tSets the audio API to use.  Can be DirectSound, "
           "ASIO, MME, ALSA, JACK, OSS, CoreAudio.\n"
           "--help:\t\t\t\tDisplay this help.\n"
           "\n"
           "Keys:\n"
           "F11 | Alt+Enter:\t\tSwitch between full screen and a window.\n"
           "P | gamepad Start:\t\tPause and resume play and the epilogue.\n"
           "G:\t\t\t\tShow or hide the ghost of the best run.\n"
           "M:\t\t\t\tSwitch all sound off and on.\n"
           "N:\t\t\t\tSwitch the music off and on.\n"
           "Gamepad:\t\t\tStick or hat runs, buttons 1 and 2 jump.\n"
           "Gamepad Back:\t\t\tQuit from the pause.\n"
           "\n"
           "Replays:\n"
           "--replay [file]:\t\tPlay a replay in the window.\n"
           "--verify [file]:\t\tCheck a replay without a window and tell its time.\n";
}

// The highest side accepted is 65535; 0 and 65536 are both refused.
bool CommandLineOptions::usableSide(int pixels)
{
    return pixels > 0 && pixels <= 0xFFFF;
}

LaunchOptions CommandLineOptions::fromArguments(const Arguments& arguments,
                                                const DisplayQuery& display, std::ostream& out)
{
    // Tested before all else, so that a player asking for help causes no display query and sees no
    // "Using default" lines.
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        out << helpText();
        throw FatalError{"\n"};
    }

    // Keeps the display's answer, so that a missing width and a missing height cost one query and
    // come from the same size.
    std::optional<DisplaySize> displaySize;
    auto displayNow = [&]() -> const DisplaySize& {
        if (!displaySize) displaySize = display();
        return *displaySize;
    };

    LaunchOptions options;
    integerPass(arguments, "--width", "-w", options.width);
    // Zero stands for "no width chosen". Each side is filled in by itself: 800 by 0 on a display
    // of 1920 by 1080 becomes 800 by 1080.
    if (options.width == 0) {
        options.width = displayNow().width;
        out << "Using default width = " << options.width << '\n';
    }
    integerPass(arguments, "--height", "-h", options.height);
    if (options.height == 0) {
        options.height = displayNow().height;
        out << "Using default height = " << options.height << '\n';
    }
    if (windowFlag(arguments)) options.fullScreen = false;
    if (flagPass(arguments, "--nosound", "-ns")) options.noSound = true;
    if (flagPass(arguments, "--nomusic", "-nm")) options.noMusic = true;
    // Each occurrence overwrites the one before, so the last name wins. Without a value after it,
    // the option leaves the name as it was.
    valuePass(arguments, "--audio-api", "-aa",
              [&](const std::string& text) { options.audioApi = text; });
    // Needed because the lower limit holds only for a level the player asked for; without the
    // option the level from LaunchOptions stays, whatever it is. A level of 1 becomes 2, one of 4
    // is kept.
    bool antialiasGiven = false;
    integerPass(arguments, "--antialias", "-a", options.antialias, &antialiasGiven);
    if (antialiasGiven && options.antialias < 2) {
        options.antialias = 2;
        out << "Using 2x antialiasing.\n";
    }
    return options;
}

LaunchOptions CommandLineOptions::fromSettings(const Settings& settings,
                                               const DisplayQuery& display, std::ostream& out)
{
    LaunchOptions options;
    options.width = settings.width;
    options.height = settings.height;
    // No window of no size, and none the window layer's 16 bits cannot hold.
    std::optional<DisplaySize> displaySize;
    // Each side is judged alone: settings of 70000 by 600 on a display of 1920 by 1080 give 1920
    // by 600.
    if (!usableSide(options.width)) {
        displaySize = display();
        options.width = displaySize->width;
        out << "Using default width = " << options.width << '\n';
    }
    if (!usableSide(options.height)) {
        // Uses the answer the width already got, if it asked.
        if (!displaySize) displaySize = display();
        options.height = displaySize->height;
        out << "Using default height = " << options.height << '\n';
    }
    options.fullScreen = settings.fullScreen;
    options.noSound = settings.noSound;
    options.noMusic = settings.noMusic;
    options.audioApi = settings.audioApi;
    // A setting of zero or below means no choice and leaves the level LaunchOptions starts with.
    if (settings.antialias > 0) options.antialias = settings.antialias;
    return options;
}

bool CommandLineOptions::windowed(const std::vector<std::string>& arguments,
                                  const Settings& settings)
{
    // Must choose the source as forStart does. Once there is a single argument, the settings'
    // full-screen choice no longer counts.
    return arguments.empty() ? !settings.fullScreen : windowFlag(arguments);
}

LaunchOptions CommandLineOptions::forStart(const std::vector<std::string>& arguments,
                                           const Settings& settings, bool firstCopy,
                                           const DisplayQuery& display, std::ostream& out)
{
    LaunchOptions options = arguments.empty() ? fromSettings(settings, display, out)
                                              : fromArguments(arguments, display, out);
    // Comes after either source has decided, so it overrules both. A copy that was to open a
    // window anyway prints no notice.
    if (!firstCopy && options.fullScreen) {
        out << "Another copy of the game is playing on this display: this one opens a window."
            << std::endl;
        options.fullScreen = false;
    }
    return options;
}
