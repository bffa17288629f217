#pragma once

#include <cstdint>
#include <vector>

// Which texels of an image are clear (alpha 0), opaque (alpha 255) or in
// between, read from the pixels it was made from, so that the drawer can tell
// what a draw of it leaves unchanged and what it replaces. Kept in detail
// only for small images; of a large one only whether it is opaque throughout.
class TexelMap {
  public:
    enum Kind : std::uint8_t { Clear, Opaque, Mixed };
    // A rectangle of texels: columns x0..x1 - 1, rows y0..y1 - 1.
    struct Box {
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    static constexpr std::uint32_t detailLimit = 256 * 256;

    TexelMap() = default;
    // `linear`: the image is sampled with linear filtering.
    TexelMap(const unsigned char* rgba, std::uint32_t width, std::uint32_t height, bool linear);

    std::uint32_t width() const { return w; }
    std::uint32_t height() const { return h; }
    bool linear() const { return linearFilter; }
    // The texels inside `box` (clipped to the image); Mixed where not known.
    Kind kind(Box box) const;
    // Whether every texel is either clear or opaque and white where opaque,
    // and the image small enough to be kept: then pixels() holds it.
    bool whiteOrClear() const { return !kept.empty(); }
    const std::vector<unsigned char>& pixels() const { return kept; }
    // Whether the opaque texels cover a rectangle of half sides halfW and
    // halfH (in texels) centred on the image's centre and turned by `angle`
    // degrees against the image; false where the texels are not known.
    bool coversTurned(float halfW, float halfH, float angle) const;

  private:
    std::uint32_t count(const std::vector<std::uint32_t>& table, Box box) const;

    std::uint32_t w = 0, h = 0;
    bool linearFilter = false;
    bool allOpaque = false;
    bool detailed = false;
    // Summed-area tables of opaque and of clear texels, (w + 1) x (h + 1).
    std::vector<std::uint32_t> opaqueSums;
    std::vector<std::uint32_t> clearSums;
    std::vector<unsigned char> kept;
};
