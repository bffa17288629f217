/*
 * Reads arbitrary bytes as settings text and makes launch options from them, with a fixed 1920 x
 * 1080 display.
 */
#include "app/CommandLineOptions.h"
#include "platform/Settings.h"
#include "tests/fuzz/FuzzInput.h"

#include <sstream>

// The settings file's contents, then the launch options made from them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Settings settings{Settings::Unread{}};
    settings.readContents(fuzz_input::text(data, size));
    std::ostringstream out;
    const LaunchOptions options = CommandLineOptions::fromSettings(
        settings,
        [] {
            return DisplaySize{1920, 1080};
        },
        out);
    // Whatever the settings say, both sides must be usable; the trap makes the fuzzer report a
    // breach.
    if (!CommandLineOptions::usableSide(options.width) ||
        !CommandLineOptions::usableSide(options.height))
        __builtin_trap();
    return 0;
}
