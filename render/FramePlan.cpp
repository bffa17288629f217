/*
 * Records a frame's draws and works out which of them, and which parts of them, need drawing. The
 * keep methods fill the lists, resolve settles blend modes and visibility, and clear empties the
 * records for the next frame. A draw points by passFirst and passCount into the pass list, and a
 * pass marks a run of the quad list. With shortcuts, the walk from the last draw to the first
 * shares one cover, against which a draw is tested before it adds to it. What learn stored about
 * an image's texels decides whether it may hide others.
 */
#include "render/FramePlan.h"

#include "render/TurnedImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

// What of the kept frame shows: each draw, from the last back, is seen where
// the later opaque draws leave it open, then adds what it paints over.

namespace {
// A negative width or height is allowed: x 50 with width -20 gives 30 .. 50.
OpaqueCover::Box ordered(float x0, float y0, float x1, float y1)
{
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The box from corners in any order; a mirrored draw has its texture
// coordinates mirrored too. False when it has no area.
bool landed(float x0, float y0, float x1, float y1, float st[4], OpaqueCover::Box& box)
{
    // A draw from x 100 to 60 with s 0 .. 1 becomes the box 60 .. 100 with s 1 .. 0, so the
    // picture stays mirrored.
    if (x1 < x0) std::swap(x0, x1), std::swap(st[0], st[2]);
    if (y1 < y0) std::swap(y0, y1), std::swap(st[1], st[3]);
    box = {x0, y0, x1, y1};
    return x1 > x0 && y1 > y0;
}

RecordedDraw::Seen seenAs(OpaqueCover::Seen seen)
{
    return seen == OpaqueCover::Seen::None    ? RecordedDraw::None
           : seen == OpaqueCover::Seen::Whole ? RecordedDraw::Whole
                                              : RecordedDraw::Parts;
}
} // namespace

FramePlan::FramePlan(const TextureRegistry& textures, std::int16_t logicalWidth,
                     std::int16_t logicalHeight, StackPictures::Maker makePicture)
    : textures(textures), screenW(float(logicalWidth)), screenH(float(logicalHeight)),
      stacks(std::move(makePicture))
{
}

void FramePlan::learn(TextureHandle handle, const ContentBox& box, TexelMap map)
{
    texels.learn(handle, box, std::move(map));
}

std::vector<FramePlan::TextureHandle> FramePlan::forget(TextureHandle handle)
{
    texels.forget(handle);
    return stacks.forget(handle, texels);
}

// Alpha and additive blending leave a pixel as it was where the texture's
// alpha is 0.
const ContentBox* FramePlan::contentBox(TextureHandle handle, std::int32_t blend) const
{
    // Null means no trimming: footprint then takes the whole image.
    if (blend != Drawer::Alpha && blend != Drawer::Additive) return nullptr;
    return texels.contentBox(handle);
}

RecordedDraw& FramePlan::keep(RecordedDraw::Kind kind, TextureHandle texture)
{
    RecordedDraw& draw = draws.emplace_back();
    draw.kind = kind;
    draw.texture = texture;
    return draw;
}

void FramePlan::keepRegions(RecordedDraw& draw, const std::vector<Region>& list)
{
    // The draw holds an index into the shared list, which stays right while the list grows. With
    // 10 regions kept already, a list of 4 gets first 10 and count 4.
    draw.first = std::uint32_t(regions.size());
    draw.count = std::uint32_t(list.size());
    regions.insert(regions.end(), list.begin(), list.end());
}

void FramePlan::keepText(RecordedDraw& draw, const std::string& text)
{
    // Entries of texts outlive clear, which only resets textCount; the next frame assigns over the
    // old strings and a new one is added only when all are in use.
    if (textCount == texts.size()) texts.emplace_back();
    texts[textCount] = text;
    draw.first = std::uint32_t(textCount++);
}

void FramePlan::clear()
{
    // The cover, passes and quads are left alone here; they describe the last resolved frame until
    // resolve runs again.
    draws.clear();
    regions.clear();
    textCount = 0;
}

void FramePlan::resolve(std::int32_t blend, bool shortcuts)
{
    // The argument is the mode in force before the first draw. A Blend record carries its mode in
    // the texture field; a value above Subtractive changes nothing. This runs forwards and first,
    // because the visibility walk goes backwards and needs each draw's mode already set.
    for (RecordedDraw& draw : draws) {
        if (draw.kind == RecordedDraw::Blend && draw.texture <= Drawer::Subtractive)
            blend = std::int32_t(draw.texture);
        draw.blend = blend;
    }
    cover.clear();
    passList.clear();
    quadList.clear();
    if (shortcuts) {
        // Folding comes first, so visibility is worked out on the draws as fold leaves them.
        stacks.fold(draws, texels);
        findVisibleParts();
        return;
    }
    for (RecordedDraw& draw : draws) {
        draw.seen = RecordedDraw::Whole;
        draw.passFirst = std::uint32_t(passList.size());
        draw.passCount = 0;
        if (draw.kind == RecordedDraw::Regions) addPlainRegions(draw);
    }
}

bool FramePlan::hidesScreen()
{
    return cover.hides({0.0f, 0.0f, screenW, screenH});
}

void FramePlan::findVisibleParts()
{
    // Passes are appended in this backward order, so the pass list does not follow the draw order;
    // passFirst is what finds a draw's passes. A kind without a branch of its own below stays
    // Whole.
    for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
        RecordedDraw& d = *it;
        d.seen = RecordedDraw::Whole;
        d.passFirst = std::uint32_t(passList.size());
        d.passCount = 0;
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
            if (underCover(d)) d.seen = RecordedDraw::None;
        } else if (d.kind == RecordedDraw::Fill || d.kind == RecordedDraw::Gradient) {
            if (cover.hides(ordered(d.v[0], d.v[1], d.v[0] + d.v[2], d.v[1] + d.v[3])))
                d.seen = RecordedDraw::None;
        } else if (footprint(d, box, st)) {
            parts.clear();
            d.seen = seenAs(cover.visible(box, parts));
            // The still is drawn from its own picture, unblended, always in
            // passes.
            const bool still = d.kind == RecordedDraw::Still;
            // A sprite seen whole gets no pass and keeps passCount 0; only one cut into parts
            // needs quads of its own.
            if (d.seen == RecordedDraw::Parts) {
                beginPass(d, still);
                addParts(box, st, 0, std::uint32_t(parts.size()), still);
            } else if (still && d.seen == RecordedDraw::Whole) {
                beginPass(d, true);
                addQuad(box, st);
            }
        } else if (d.kind == RecordedDraw::Sprite || d.kind == RecordedDraw::SpriteRegion) {
            d.seen = RecordedDraw::None; // nothing of it is worth drawing
        }
        // This must follow the test above, or an opaque draw would be hidden by itself. Region
        // draws have added their cover in seeRegions.
        if (d.seen != RecordedDraw::None) addCover(d);
    }
}

// A turned image is only left out whole, when all of it lies under the cover.
bool FramePlan::underCover(const RecordedDraw& d)
{
    const TextureRecord* record = textures.find(d.texture);
    if (record == nullptr || cover.empty()) return false;
    const OpaqueCover::Box b =
        TurnedImage(d.v, float(record->width), float(record->height)).bounds();
    // One unit more on each side must be hidden too, so bounds of 10 .. 50 need cover over 9 .. 51
    // and pixels touched at the slanted edges are not lost.
    return cover.hides({b.x0 - 1.0f, b.y0 - 1.0f, b.x1 + 1.0f, b.y1 + 1.0f});
}

void FramePlan::seeRegions(RecordedDraw& d)
{
    const TexelMap* map = texels.map(d.texture);
    const TextureRecord* record = textures.find(d.texture);
    const bool replacing = d.blend == Drawer::Alpha && d.colour[3] >= 1.0f;
    regionSeen.assign(d.count, RegionSeen{});
    parts.clear();
    // Later regions lie over earlier ones, so the walk goes backwards here as well: of two opaque
    // regions in the same place, the second is seen and the first comes out as None.
    for (std::uint32_t i = d.count; i-- > 0;) {
        RegionSeen& seen = regionSeen[i];
        if (record == nullptr ||
            !regionFootprint(regions[d.first + i], *record, seen.box, seen.st)) {
            seen.seen = RecordedDraw::None;
            continue;
        }
        // Without a texel map the region counts as Mixed, so it neither hides anything nor is
        // dropped as clear.
        seen.kind = map ? map->kind(sampledTexels(*map, *record, seen.st)) : TexelMap::Mixed;
        seen.partFirst = std::uint32_t(parts.size());
        seen.seen = seenAs(cover.visible(seen.box, parts));
        seen.partCount = std::uint32_t(parts.size()) - seen.partFirst;
        if (seen.seen != RecordedDraw::None && replacing && seen.kind == TexelMap::Opaque)
            cover.add(seen.box);
    }
    addRegionPasses(d);
}

// Opaque texels at full strength under alpha blending replace the pixel:
// drawn unblended, all before the rest when no region they overlap came
// before them.
void FramePlan::addRegionPasses(RecordedDraw& d)
{
    const bool replacing = d.blend == Drawer::Alpha && d.colour[3] >= 1.0f;
    const bool clearAddsNothing = d.blend == Drawer::Alpha || d.blend == Drawer::Additive;
    auto isOpaque = [&](std::uint32_t i) {
        return replacing && regionSeen[i].kind == TexelMap::Opaque;
    };
    auto shows = [&](std::uint32_t i) {
        return regionSeen[i].seen != RecordedDraw::None &&
               !(regionSeen[i].kind == TexelMap::Clear && clearAddsNothing);
    };
    // Moving an opaque region forward is right only if it passes no blended region it overlaps,
    // which would otherwise end up on top of it. Sharing an edge is no overlap: x 0 with width 40
    // and x 40 are apart. One overlapping pair is enough to keep the given order for the whole
    // draw.
    bool opaqueFirst = true;
    for (std::uint32_t i = 0; i < d.count && opaqueFirst; ++i) {
        if (!shows(i) || !isOpaque(i)) continue;
        const Region& a = regions[d.first + i];
        for (std::uint32_t j = 0; j < i && opaqueFirst; ++j) {
            if (!shows(j) || isOpaque(j)) continue;
            const Region& b = regions[d.first + j];
            opaqueFirst = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                          b.y + b.height <= a.y;
        }
    }
    bool whole = true;
    auto add = [&](std::uint32_t i) {
        const bool opaque = isOpaque(i);
        // A pass has one replaces setting, so a change starts a new one: opaque, mixed, opaque in
        // the given order makes three passes, with the opaque ones first two. Testing passCount
        // first keeps quads out of another draw's pass.
        if (d.passCount == 0 || passList.back().replaces != opaque) beginPass(d, opaque);
        const RegionSeen& seen = regionSeen[i];
        if (seen.seen == RecordedDraw::Whole)
            addQuad(seen.box, seen.st);
        else
            addParts(seen.box, seen.st, seen.partFirst, seen.partCount, false);
    };
    // A clear region that is skipped also makes the draw Parts, since its full list is then not
    // what gets drawn.
    for (std::uint32_t i = 0; i < d.count; ++i)
        whole = whole && shows(i) && regionSeen[i].seen == RecordedDraw::Whole;
    if (opaqueFirst) {
        for (std::uint32_t i = 0; i < d.count; ++i)
            if (shows(i) && isOpaque(i)) add(i);
        for (std::uint32_t i = 0; i < d.count; ++i)
            if (shows(i) && !isOpaque(i)) add(i);
    } else {
        for (std::uint32_t i = 0; i < d.count; ++i)
            if (shows(i)) add(i);
    }
    d.seen = d.passCount == 0 ? RecordedDraw::None
             : whole          ? RecordedDraw::Whole
                              : RecordedDraw::Parts;
}

// Without shortcuts every region is drawn as it reads, in one blended pass.
void FramePlan::addPlainRegions(RecordedDraw& d)
{
    const TextureRecord* record = textures.find(d.texture);
    if (record == nullptr || d.count == 0) {
        d.seen = RecordedDraw::None;
        return;
    }
    beginPass(d, false);
    for (std::uint32_t i = d.first; i < d.first + d.count; ++i) {
        const Region& r = regions[i];
        // Regions are in fractions of the image, maxS and maxT scale them to texture coordinates:
        // u 0.5 with maxS 0.75 gives s 0.375.
        const float s0 = r.u * record->maxS;
        const float t0 = r.v * record->maxT;
        quadList.push_back({r.x, r.y, r.x + r.width, r.y + r.height, s0, t0,
                            s0 + r.du * record->maxS, t0 + r.dv * record->maxT});
        ++passList.back().count;
    }
}

void FramePlan::beginPass(RecordedDraw& d, bool replaces)
{
    // The pass starts at the present end of the quad list. Quads must therefore be added before
    // the next pass begins, as they are counted to the last pass.
    passList.push_back({std::uint32_t(quadList.size()), 0, replaces});
    ++d.passCount;
}

void FramePlan::addQuad(const OpaqueCover::Box& box, const float st[4])
{
    quadList.push_back({box.x0, box.y0, box.x1, box.y1, st[0], st[1], st[2], st[3]});
    ++passList.back().count;
}

void FramePlan::addParts(const OpaqueCover::Box& box, const float st[4], std::uint32_t first,
                         std::uint32_t count, bool still)
{
    // Texture coordinates are cut in proportion. For a box of x 100 .. 200 with s 0 .. 0.5, a part
    // of 150 .. 200 gets s 0.25 .. 0.5. The divisors are not 0 because landed turned away boxes
    // without area; a mirrored draw just has a negative step.
    const float sx = (st[2] - st[0]) / (box.x1 - box.x0);
    const float ty = (st[3] - st[1]) / (box.y1 - box.y0);
    for (std::uint32_t i = first; i < first + count; ++i) {
        const OpaqueCover::Box& p = parts[i];
        // The still's picture is the screen, texel for pixel, bottom row first.
        if (still)
            quadList.push_back({p.x0, p.y0, p.x1, p.y1, p.x0 / screenW, 1.0f - p.y0 / screenH,
                                p.x1 / screenW, 1.0f - p.y1 / screenH});
        else
            quadList.push_back({p.x0, p.y0, p.x1, p.y1, st[0] + (p.x0 - box.x0) * sx,
                                st[1] + (p.y0 - box.y0) * ty, st[0] + (p.x1 - box.x0) * sx,
                                st[1] + (p.y1 - box.y0) * ty});
    }
    passList.back().count += count;
}

bool FramePlan::footprint(const RecordedDraw& d, OpaqueCover::Box& box, float st[4]) const
{
    if (d.kind == RecordedDraw::Still) {
        box = {0.0f, 0.0f, screenW, screenH};
        st[0] = 0.0f, st[1] = 1.0f, st[2] = 1.0f, st[3] = 0.0f;
        return true;
    }
    const TextureRecord* record = textures.find(d.texture);
    if (record == nullptr) return false;
    const float W = float(record->width), H = float(record->height);
    if (d.kind == RecordedDraw::Sprite) {
        const float w = W * d.v[2], h = H * d.v[3];
        float f[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        // Box and texture coordinates shrink by the same fractions, so the picture does not shift.
        // An image 100 wide at x 10, scale 2, with content in columns 25 .. 75 lands on 60 .. 160
        // instead of 10 .. 210.
        if (const ContentBox* trim = contentBox(d.texture, d.blend)) {
            if (trim->empty()) return false;
            f[0] = float(trim->x0) / W, f[1] = float(trim->y0) / H;
            f[2] = float(trim->x1) / W, f[3] = float(trim->y1) / H;
        }
        st[0] = record->maxS * f[0], st[1] = record->maxT * f[1];
        st[2] = record->maxS * f[2], st[3] = record->maxT * f[3];
        return landed(d.v[0] + w * f[0], d.v[1] + h * f[1], d.v[0] + w * f[2], d.v[1] + h * f[3],
                      st, box);
    }
    if (d.kind == RecordedDraw::SpriteRegion) {
        const float x0 = d.v[0], y0 = d.v[1];
        st[0] = record->maxS * d.v[2], st[1] = d.v[3] * record->maxT;
        st[2] = st[0] + d.v[4] * record->maxS, st[3] = st[1] + d.v[5] * record->maxT;
        return landed(x0, y0, x0 + W * d.v[4] * d.v[6], y0 + H * d.v[5] * d.v[7], st, box);
    }
    return false;
}

bool FramePlan::regionFootprint(const Region& r, const TextureRecord& record, OpaqueCover::Box& box,
                                float st[4]) const
{
    st[0] = r.u * record.maxS, st[1] = r.v * record.maxT;
    st[2] = st[0] + r.du * record.maxS, st[3] = st[1] + r.dv * record.maxT;
    return landed(r.x, r.y, r.x + r.width, r.y + r.height, st, box);
}

TexelMap::Box FramePlan::sampledTexels(const TexelMap& map, const TextureRecord& record,
                                       const float st[4]) const
{
    const float f[4] = {st[0] / record.maxS, st[1] / record.maxT, st[2] / record.maxS,
                        st[3] / record.maxT};
    // Nearest sampling reads the texel under the sample; linear also the
    // neighbours within half a texel.
    const float margin = map.linear() ? 0.5f : 0.0f;
    // The end is one past the last texel touched. With 64 columns and s 0.25 .. 0.5 of the image,
    // linear sampling gives 15 .. 33 and nearest 16 .. 33. At the image's edge the box can reach
    // outside, as to -1, and is passed on unclipped.
    const float W = float(map.width()), H = float(map.height());
    const float s0 = std::min(f[0], f[2]), s1 = std::max(f[0], f[2]);
    const float t0 = std::min(f[1], f[3]), t1 = std::max(f[1], f[3]);
    return {std::int32_t(std::floor(s0 * W - margin)), std::int32_t(std::floor(t0 * H - margin)),
            std::int32_t(std::floor(s1 * W + margin)) + 1,
            std::int32_t(std::floor(t1 * H + margin)) + 1};
}

void FramePlan::addCover(const RecordedDraw& d)
{
    if (d.kind == RecordedDraw::Still) {
        cover.add({0.0f, 0.0f, screenW, screenH});
        return;
    }
    // Cover may only be claimed where every pixel is replaced: too little costs some needless
    // drawing, too much leaves holes in the picture.
    if (d.blend != Drawer::Alpha) return;
    if (d.kind == RecordedDraw::Fill && d.bytes[3] == 255)
        cover.add(ordered(d.v[0], d.v[1], d.v[0] + d.v[2], d.v[1] + d.v[3]));
    // Both ends must be opaque, as the alpha in between runs from one to the other.
    if (d.kind == RecordedDraw::Gradient && d.bytes[3] == 255 && d.bytes[7] == 255)
        cover.add(ordered(d.v[0], d.v[1], d.v[0] + d.v[2], d.v[1] + d.v[3]));
    if (d.colour[3] < 1.0f) return;
    const TexelMap* map = texels.map(d.texture);
    if (d.kind == RecordedDraw::Rotated) {
        if (map != nullptr)
            TurnedImage(d.v, float(map->width()), float(map->height()))
                .addCover(*map, screenW, screenH, cover);
        return;
    }
    if (d.kind != RecordedDraw::Sprite && d.kind != RecordedDraw::SpriteRegion) return;
    const TextureRecord* record = textures.find(d.texture);
    OpaqueCover::Box box{};
    float st[4];
    if (map == nullptr || record == nullptr || !footprint(d, box, st)) return;
    // Only the texels this draw samples are judged, so an opaque region of an image covers even if
    // the image has holes elsewhere.
    if (map->kind(sampledTexels(*map, *record, st)) == TexelMap::Opaque) cover.add(box);
}
