#include "render/FontCharacterSet.h"
#include "render/TextLayout.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstring>
#include <vector>

// The first twelve bytes are the line width, scale and line height (as
// floats, any bit pattern); the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    float numbers[3] = {400.0f, 1.0f, 30.0f};
    const std::size_t head = size < sizeof numbers ? size : sizeof numbers;
    std::memcpy(numbers, data, head);
    std::vector<float> advances(FontCharacterSet::size);
    for (int i = 0; i < FontCharacterSet::size; ++i)
        advances[static_cast<std::size_t>(i)] = 5.0f + static_cast<float>(i % 13);
    const std::string text(reinterpret_cast<const char*>(data) + head, size - head);
    TextLayout::layout(text, advances, numbers[0], numbers[1], numbers[2]);
    return 0;
}
