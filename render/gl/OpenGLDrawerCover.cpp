/*
 * Decides what of the kept draws can be left out, cut into parts or merged before they are
 * replayed. Runs of identically placed pixel-art images are folded into one picture first; then
 * the draws are walked from last to first, each tested against what later opaque draws hide before
 * adding what it hides itself. The results are stored in the draws, in regionSeen and as index
 * ranges into parts, which the replay reads, so parts must stay untouched until then. Both passes
 * need each draw's blend mode to be filled in already.
 */
#include "render/gl/OpenGLDrawer.h"

#include <algorithm>
#include <cmath>

// What of the kept frame shows: each draw, from the last back, is seen where
// the later opaque draws leave it open, then adds what it paints over.

namespace {
constexpr float pi = 3.14159265358979f;
// Well over any rounding of where a pixel's centre samples a turned image.
constexpr float turnedMargin = 2.0f;
// Turned images smaller on screen hide too little to be worth the search.
constexpr float turnedCoverSpan = 128.0f;
// Kept stack pictures, at most; other stacks are drawn image by image.
constexpr std::size_t stackLimit = 32;

// Rounds to the nearest step, so 0.5 gives 127.5 + 0.5 = 128. The clamp comes first because
// casting a float outside the byte range is undefined.
unsigned char channelByte(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<unsigned char>(clamped * 255.0f + 0.5f);
}

bool sameTransform(const RecordedDraw& a, const RecordedDraw& b)
{
    return std::equal(a.v, a.v + 7, b.v);
}

OpaqueCover::Box ordered(float x0, float y0, float x1, float y1)
{
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}
} // namespace

const TexelMap* OpenGLDrawer::texelMap(TextureHandle handle) const
{
    const auto found = texelMaps.find(handle);
    return found == texelMaps.end() ? nullptr : &found->second;
}

// Images of pixel art, white where opaque and clear elsewhere, drawn one
// over another with one transform in opaque colours give each pixel the
// colour of the top image opaque there: one picture of them, drawn once in
// white, gives the same at a fraction of the fill.
void OpenGLDrawer::foldStacks()
{
    // With first null an image is judged alone; with a map it must also match in size, since the
    // layers are merged texel for texel.
    auto foldable = [&](const RecordedDraw& d, const TexelMap* first) {
        const TexelMap* map = texelMap(d.texture);
        return d.kind == RecordedDraw::Rotated && d.blend == Alpha && d.colour[3] >= 1.0f &&
               map != nullptr && map->whiteOrClear() && !map->linear() &&
               (first == nullptr ||
                (map->width() == first->width() && map->height() == first->height()));
    };
    for (std::size_t i = 0; i < frameDraws.size(); ++i) {
        if (!foldable(frameDraws[i], nullptr)) continue;
        const TexelMap* first = texelMap(frameDraws[i].texture);
        // The run must be unbroken: any other kind kept in between, even a blend change, ends it,
        // so folding moves no draw past another.
        std::size_t end = i + 1;
        while (end < frameDraws.size() && foldable(frameDraws[end], first) &&
               sameTransform(frameDraws[i], frameDraws[end]))
            ++end;
        if (end - i < 2) continue;
        const TextureHandle stack = stackTexture(i, end - i);
        // Without a picture the run stays as it is, and the loop tries again from its second
        // image, so a shorter run already kept can still be found.
        if (stack == 0) continue;
        // The lowest image's slot carries the picture. The layer colours are baked into its
        // texels, so the tint becomes white, or they would be applied twice.
        RecordedDraw& top = frameDraws[i];
        top.texture = stack;
        std::fill(top.colour, top.colour + 4, 1.0f);
        for (std::size_t k = i + 1; k < end; ++k)
            frameDraws[k].kind = RecordedDraw::Skipped;
        i = end - 1;
    }
}

// Expects draws that foldStacks has accepted, with texel maps of one size. Returns 0 when a new
// picture would exceed stackLimit; pictures already kept are still found.
Drawer::TextureHandle OpenGLDrawer::stackTexture(std::size_t first, std::size_t count)
{
    std::vector<std::uint32_t>& key = stackKey;
    key.clear();
    for (std::size_t i = first; i < first + count; ++i) {
        const RecordedDraw& d = frameDraws[i];
        // Two numbers per layer, lowest first: the handle, then the packed colour. Red 1, green
        // 0.5, blue 0 gives 0xFF8000.
        key.push_back(d.texture);
        key.push_back(std::uint32_t(channelByte(d.colour[0])) << 16 |
                      std::uint32_t(channelByte(d.colour[1])) << 8 | channelByte(d.colour[2]));
    }
    const auto found = stacks.find(key);
    if (found != stacks.end()) return found->second;
    if (stacks.size() >= stackLimit) return 0;
    const TexelMap& base = *texelMap(frameDraws[first].texture);
    const std::uint32_t w = base.width(), h = base.height();
    // The trailing parentheses zero the buffer, so texels no layer covers stay clear.
    auto* pixels = new unsigned char[std::size_t(w) * h * 4]();
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<unsigned char>& layer = texelMap(key[2 * i])->pixels();
        const std::uint32_t rgb = key[2 * i + 1];
        const unsigned char bytes[4] = {static_cast<unsigned char>(rgb >> 16),
                                        static_cast<unsigned char>(rgb >> 8),
                                        static_cast<unsigned char>(rgb), 255};
        for (std::size_t t = 0; t < std::size_t(w) * h * 4; t += 4)
            if (layer[t + 3] == 255) std::copy(bytes, bytes + 4, pixels + t);
    }
    // The picture must be sampled to the nearest texel like its layers, so smoothing is off for
    // this one creation.
    const bool smooth = smoothTextures;
    smoothTextures = false;
    const TextureHandle stack = createTexture(pixels, w, h);
    smoothTextures = smooth;
    stacks[key] = stack;
    return stack;
}

// Gives the screen box of a draw and the texture coordinates at its low and high corners. False
// means an unknown texture, nothing but clear texels, no area, or a kind without a box here. The
// visibility pass and the replay both call it and must get the same box, or the stored parts would
// not fit.
bool OpenGLDrawer::footprint(const RecordedDraw& d, OpaqueCover::Box& box, float st[4]) const
{
    if (d.kind == RecordedDraw::Still) {
        box = {0.0f, 0.0f, float(logicalW), float(logicalH)};
        st[0] = 0.0f, st[1] = 1.0f, st[2] = 1.0f, st[3] = 0.0f;
        return true;
    }
    const TextureRecord* record = textures.find(d.texture);
    if (record == nullptr) return false;
    const float W = float(record->width), H = float(record->height);
    float x0, y0, x1, y1;
    if (d.kind == RecordedDraw::Sprite) {
        const float w = W * d.v[2], h = H * d.v[3];
        float f[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        // Clear texels add nothing under these two blends, so the box shrinks to the content. An
        // image 100 texels wide at x 200, scale 2, with content from 10 to 60, gets a box from 220
        // to 320.
        const auto trim = contentBoxes.find(d.texture);
        if (trim != contentBoxes.end() && (d.blend == Alpha || d.blend == Additive)) {
            if (trim->second.empty()) return false;
            f[0] = float(trim->second.x0) / W, f[1] = float(trim->second.y0) / H;
            f[2] = float(trim->second.x1) / W, f[3] = float(trim->second.y1) / H;
        }
        x0 = d.v[0] + w * f[0], y0 = d.v[1] + h * f[1];
        x1 = d.v[0] + w * f[2], y1 = d.v[1] + h * f[3];
        st[0] = record->maxS * f[0], st[1] = record->maxT * f[1];
        st[2] = record->maxS * f[2], st[3] = record->maxT * f[3];
    } else if (d.kind == RecordedDraw::SpriteRegion) {
        x0 = d.v[0], y0 = d.v[1];
        x1 = x0 + W * d.v[4] * d.v[6], y1 = y0 + H * d.v[5] * d.v[7];
        st[0] = record->maxS * d.v[2], st[1] = d.v[3] * record->maxT;
        st[2] = st[0] + d.v[4] * record->maxS, st[3] = st[1] + d.v[5] * record->maxT;
    } else if (d.kind == RecordedDraw::Regions) {
        // Looks at the one region at first and ignores count, so callers pass a probe draw for
        // each region.
        const Region& r = frameRegions[d.first];
        x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        st[0] = r.u * record->maxS, st[1] = r.v * record->maxT;
        st[2] = st[0] + r.du * record->maxS, st[3] = st[1] + r.dv * record->maxT;
    } else {
        return false;
    }
    // Corners in order; a mirrored draw has its coordinates mirrored too.
    if (x1 < x0) std::swap(x0, x1), std::swap(st[0], st[2]);
    if (y1 < y0) std::swap(y0, y1), std::swap(st[1], st[3]);
    box = {x0, y0, x1, y1};
    // The strict test turns away boxes without area, so the replay can divide by the box's width
    // and height.
    return x1 > x0 && y1 > y0;
}

// Expects st as fractions of the image, and returns upper ends one past the last texel. For a map
// 64 wide and s from 0.25 to 0.5, nearest gives 16 to 33 and linear 15 to 33. A fraction of 1
// gives 65, past the map's edge.
TexelMap::Box OpenGLDrawer::sampledTexels(const TexelMap& map, const float st[4]) const
{
    // Nearest sampling reads the texel under the sample; linear also the
    // neighbours within half a texel.
    const float margin = map.linear() ? 0.5f : 0.0f;
    const float W = float(map.width()), H = float(map.height());
    const float s0 = std::min(st[0], st[2]), s1 = std::max(st[0], st[2]);
    const float t0 = std::min(st[1], st[3]), t1 = std::max(st[1], st[3]);
    return {std::int32_t(std::floor(s0 * W - margin)), std::int32_t(std::floor(t0 * H - margin)),
            std::int32_t(std::floor(s1 * W + margin)) + 1,
            std::int32_t(std::floor(t1 * H + margin)) + 1};
}

// Each draw is tested before it joins the cover, so it cannot hide itself. Text, lines and blend
// changes have no branch here: they keep Whole and are replayed as they are.
void OpenGLDrawer::findVisibleParts()
{
    cover.clear();
    parts.clear();
    regionSeen.resize(frameRegions.size());
    for (auto it = frameDraws.rbegin(); it != frameDraws.rend(); ++it) {
        RecordedDraw& d = *it;
        d.seen = RecordedDraw::Whole;
        if (d.kind == RecordedDraw::Skipped) {
            d.seen = RecordedDraw::None;
            continue;
        }
        if (d.kind == RecordedDraw::Regions) {
            seeRegions(d);
            continue;
        }
        OpaqueCover::Box box{};
        float st[4];
        if (d.kind == RecordedDraw::Rotated) {
            // Only left out whole, when all of it lies under the cover.
            const TextureRecord* record = textures.find(d.texture);
            if (record != nullptr && !cover.empty()) {
                const float radians = d.v[2] * pi / 180.0f;
                const float c = std::cos(radians), s = std::sin(radians);
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (const auto& [px, py] : {std::pair<float, float>{0.0f, 0.0f},
                                             {float(record->width), 0.0f},
                                             {0.0f, float(record->height)},
                                             {float(record->width), float(record->height)}}) {
                    // The corner is turned about the pivot in image pixels, then scaled and moved.
                    // With pivot 0 and angle 90, the corner (width, 0) lands at x, y + scaleY *
                    // width.
                    const float dx = px - d.v[3], dy = py - d.v[4];
                    const float sx = d.v[0] + d.v[5] * (d.v[3] + c * dx - s * dy);
                    const float sy = d.v[1] + d.v[6] * (d.v[4] + s * dx + c * dy);
                    x0 = std::min(x0, sx), x1 = std::max(x1, sx);
                    y0 = std::min(y0, sy), y1 = std::max(y1, sy);
                }
                if (cover.hides({x0 - 1.0f, y0 - 1.0f, x1 + 1.0f, y1 + 1.0f}))
                    d.seen = RecordedDraw::None;
            }
        } else if (d.kind == RecordedDraw::Fill || d.kind == RecordedDraw::Gradient) {
            if (cover.hides(ordered(d.v[0], d.v[1], d.v[0] + d.v[2], d.v[1] + d.v[3])))
                d.seen = RecordedDraw::None;
        } else if (footprint(d, box, st)) {
            d.partFirst = std::uint32_t(parts.size());
            const OpaqueCover::Seen seen = cover.visible(box, parts);
            d.partCount = std::uint32_t(parts.size()) - d.partFirst;
            d.seen = seen == OpaqueCover::Seen::None    ? RecordedDraw::None
                     : seen == OpaqueCover::Seen::Whole ? RecordedDraw::Whole
                                                        : RecordedDraw::Parts;
        } else if (d.kind == RecordedDraw::Sprite || d.kind == RecordedDraw::SpriteRegion) {
            d.seen = RecordedDraw::None; // nothing of it is worth drawing
        }
        if (d.seen != RecordedDraw::None) addCover(d);
    }
}

// Treats each region as a draw of its own, last to first, so later regions of the same call can
// hide earlier ones. The draw itself keeps Whole; the replay consults regionSeen instead.
void OpenGLDrawer::seeRegions(RecordedDraw& d)
{
    const TexelMap* map = texelMap(d.texture);
    const bool replacing = d.blend == Alpha && d.colour[3] >= 1.0f;
    RecordedDraw one;
    one.kind = RecordedDraw::Regions;
    one.texture = d.texture;
    one.blend = d.blend;
    // Decrementing inside the test visits first 4, count 3 as 6, 5, 4, and a count of 0 runs no
    // step.
    for (std::uint32_t i = d.first + d.count; i-- > d.first;) {
        RegionSeen& seen = regionSeen[i];
        one.first = i;
        OpaqueCover::Box box{};
        float st[4];
        if (!footprint(one, box, st)) {
            seen.seen = RecordedDraw::None;
            continue;
        }
        const TextureRecord* record = textures.find(d.texture);
        // Dividing by maxS and maxT turns texture coordinates into fractions of the image, which
        // sampledTexels expects. Without a map the region counts as Mixed and hides nothing.
        const float fractions[4] = {st[0] / record->maxS, st[1] / record->maxT,
                                    st[2] / record->maxS, st[3] / record->maxT};
        seen.kind = map ? map->kind(sampledTexels(*map, fractions)) : TexelMap::Mixed;
        seen.partFirst = std::uint32_t(parts.size());
        const OpaqueCover::Seen visible = cover.visible(box, parts);
        seen.partCount = std::uint32_t(parts.size()) - seen.partFirst;
        seen.seen = visible == OpaqueCover::Seen::None    ? RecordedDraw::None
                    : visible == OpaqueCover::Seen::Whole ? RecordedDraw::Whole
                                                          : RecordedDraw::Parts;
        if (seen.seen != RecordedDraw::None && replacing && seen.kind == TexelMap::Opaque)
            cover.add(box);
    }
}

void OpenGLDrawer::addCover(const RecordedDraw& d)
{
    if (d.kind == RecordedDraw::Still) {
        cover.add({0.0f, 0.0f, float(logicalW), float(logicalH)});
        return;
    }
    if (d.blend != Alpha) return;
    if (d.kind == RecordedDraw::Fill && d.bytes[3] == 255)
        cover.add(ordered(d.v[0], d.v[1], d.v[0] + d.v[2], d.v[1] + d.v[3]));
    if (d.kind == RecordedDraw::Gradient && d.bytes[3] == 255 && d.bytes[7] == 255)
        cover.add(ordered(d.v[0], d.v[1], d.v[0] + d.v[2], d.v[1] + d.v[3]));
    // Fills and gradients keep their alpha in bytes, not in colour, so they are handled before
    // this test.
    if (d.colour[3] < 1.0f) return;
    if (d.kind == RecordedDraw::Rotated) {
        addTurnedCover(d);
        return;
    }
    if (d.kind != RecordedDraw::Sprite && d.kind != RecordedDraw::SpriteRegion) return;
    const TexelMap* map = texelMap(d.texture);
    const TextureRecord* record = textures.find(d.texture);
    OpaqueCover::Box box{};
    float st[4];
    if (map == nullptr || record == nullptr || !footprint(d, box, st)) return;
    const float fractions[4] = {st[0] / record->maxS, st[1] / record->maxT, st[2] / record->maxS,
                                st[3] / record->maxT};
    if (map->kind(sampledTexels(*map, fractions)) == TexelMap::Opaque) cover.add(box);
}

// A turned image hides the rectangles round its centre that its opaque
// texels cover: the whole screen, or the largest square and the largest
// rectangle of the screen's shape found.
void OpenGLDrawer::addTurnedCover(const RecordedDraw& d)
{
    const TexelMap* map = texelMap(d.texture);
    const float scale = d.v[5];
    // The search needs nearest sampling and one scale for both directions. The negated comparison
    // also turns away a scale that is NaN.
    if (map == nullptr || map->linear() || !(scale > 0.0f) || d.v[6] != scale) return;
    if (float(std::max(map->width(), map->height())) * scale < turnedCoverSpan) return;
    const float radians = d.v[2] * pi / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float dx = float(map->width()) / 2.0f - d.v[3];
    const float dy = float(map->height()) / 2.0f - d.v[4];
    const float px = d.v[0] + scale * (d.v[3] + c * dx - s * dy);
    const float py = d.v[1] + scale * (d.v[4] + s * dx + c * dy);
    auto covers = [&](float halfW, float halfH) {
        // The margin is in screen pixels, so it is added before the division by scale turns the
        // size into texels.
        return map->coversTurned((halfW + turnedMargin) / scale, (halfH + turnedMargin) / scale,
                                 d.v[2]);
    };
    const float screenW = float(logicalW), screenH = float(logicalH);
    // The rectangle is centred on the image, so it must reach the farther screen edge: a centre at
    // 300 on a width of 800 needs a half width of 500.
    if (covers(std::max(px, screenW - px), std::max(py, screenH - py))) {
        cover.add({0.0f, 0.0f, screenW, screenH});
        return;
    }
    for (const float aspect : {1.0f, screenW / screenH}) {
        // A rectangle hidden has every smaller one of its shape hidden too.
        float low = 0.0f, high = std::max(screenW, screenH);
        if (!covers(1.0f * aspect, 1.0f)) continue;
        // Halving keeps low on the covered side and high as the upper limit. From 800 it takes 14
        // steps to bring the gap under 1/16. Using low lets the cover err towards too small, which
        // costs fill but loses no visible pixel.
        while (high - low > 1.0f / 16.0f) {
            const float half = (low + high) / 2.0f;
            (covers(half * aspect, half) ? low : high) = half;
        }
        cover.add({px - low * aspect, py - low, px + low * aspect, py + low});
    }
}
