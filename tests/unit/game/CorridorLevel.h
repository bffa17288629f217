#pragma once

#include "tests/support/PngWriter.h"
#include "tests/support/TemporaryFolder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A level image `width` x 990 cells, solid everywhere except a corridor two
// rows high (984-985, under a ceiling at 983) from the play state's start
// cell to two cells short of the right edge. Written once per width and
// process, since test processes run side by side; removed when the process
// ends.
inline std::string corridorLevel(std::uint32_t width)
{
    struct CorridorFile {
        TemporaryFolder folder;
        std::string path = folder.path("corridor.png");
        explicit CorridorFile(std::uint32_t w)
        {
            const std::uint32_t h = 990;
            std::vector<std::uint8_t> pixels(std::size_t(w) * h * 3, 0);
            for (std::uint32_t y = 984; y <= 985; ++y)
                for (std::uint32_t x = 59; x + 2 < w; ++x)
                    for (int c = 0; c < 3; ++c)
                        pixels[(y * w + x) * 3 + c] = 255;
            PngWriter::write(path, pixels, w, h, 3);
        }
    };
    static std::map<std::uint32_t, std::unique_ptr<CorridorFile>> files;
    std::unique_ptr<CorridorFile>& file = files[width];
    if (!file) file = std::make_unique<CorridorFile>(width);
    return file->path;
}
