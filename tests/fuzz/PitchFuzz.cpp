/*
 * Runs the pitch text reader on arbitrary bytes, with a zeroed table of pitchCount floats to fill.
 */
#include "audio/PitchReader.h"
#include "tests/fuzz/FuzzInput.h"

#include <array>

// A pitch file's contents.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<float, pitch_reader::pitchCount> table{};
    pitch_reader::readPitchText(fuzz_input::text(data, size), table.data());
    return 0;
}
