#include "app/CommandLineOptions.h"
#include "app/FatalError.h"
#include "tests/fuzz/FuzzInput.h"

#include <sstream>

// Arguments separated by zero bytes, through every option pass.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments = fuzz_input::split(fuzz_input::text(data, size), '\0');
    std::ostringstream out;
    try {
        CommandLineOptions::fromArguments(
            arguments,
            [] {
                return DisplaySize{1920, 1080};
            },
            out);
    } catch (const FatalError&) {
        // "--help" ends the start this way.
    }
    return 0;
}
