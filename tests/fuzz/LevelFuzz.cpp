#include "game/LevelMap.h"
#include "game/Player.h"
#include "render/ImageLoader.h"
#include "tests/fuzz/FuzzInput.h"

// A level image file's contents: refused or decoded, then a map, then a
// player run through a few hundred steps with changing keys, started where
// the game starts it when the map is that large, else in its middle.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string refusal;
    const DecodedImage image =
        ImageLoader().loadFileContents(fuzz_input::text(data, size), refusal);
    const LevelMap map(image.pixels, image.width, image.height);
    delete[] image.pixels;
    const bool roomy = map.width() > 62 && map.height() > 986;
    Player player(roomy ? 60.0f : map.width() * 0.5f, roomy ? 984.0f : map.height() * 0.5f);
    std::uint32_t seed = static_cast<std::uint32_t>(size);
    for (int step = 0; step < 300; ++step) {
        seed = seed * 1664525u + 1013904223u;
        Player::Keys keys{};
        for (int k = 0; k < 4; ++k)
            keys[static_cast<std::size_t>(k)] = (seed >> (8 + k)) & 1u;
        if ((seed >> 20) % 7 == 0) player.requestJump();
        player.step(keys, map);
    }
    return 0;
}
