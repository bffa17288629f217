#include "audio/PolyphonicSynth.h"
#include "platform/FilePath.h"
#include "tests/fuzz/FuzzInput.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

// A patch file's contents, then a few notes rendered with it: whatever the
// patch says, the instrument must hand out finite samples.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_input::silenceStandardOutput();
    const auto synth = std::make_unique<PolyphonicSynth>();
    synth->readPatch(fuzz_input::text(data, size), FilePath("fuzz.inl"));
    synth->noteOn(220.0f, 0);
    synth->noteOn(330.0f, 17);
    synth->noteOn(55.0f, 100);
    std::vector<float> buffer(2 * 256, 0.0f);
    for (int block = 0; block < 4; ++block) {
        synth->render(buffer.data(), 64);
        for (int i = 0; i < 2 * 64; ++i) {
            if (!std::isfinite(buffer[static_cast<std::size_t>(i)])) std::abort();
        }
    }
    return 0;
}
