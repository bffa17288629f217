/*
 * Turns each draw call into either an immediate draw or a kept record, and later plays the records
 * back in order. Arguments are packed into numbered slots, while region lists and strings go into
 * arrays shared by the whole frame, with the record holding an index into them. Resolving fills in
 * blend modes, runs the folding and visibility passes, drops a needless clear, replays, and then
 * empties the lists. The slot order is a contract between the draw calls, the cover passes and the
 * replay, so a change to it must be made in all of them.
 */
#include "render/gl/OpenGLDrawer.h"

#include "render/gl/GLQuad.h"

#include <GL/glew.h>

#include <algorithm>

// The kept frame: with shortcuts on, the draws of a frame are kept as they
// come and drawn when the frame is resolved (at its end, or before anything
// the kept draws cannot be moved past), so that what a later draw hides
// can be left out. Off, or in a state the keeping does not cover, every
// operation draws at once.

bool OpenGLDrawer::recording() const
{
    // False while resolving, so a draw made during the replay goes straight out instead of growing
    // the list being walked.
    return shortcuts && contextReady && !resolving && !translated && !offscreenActive &&
           !subViewport && currentProgram == 0 && secondaryTexture == 0;
}

// The reference returned lasts until the next keep, whose emplace_back may move the draws, so
// callers fill it in at once.
RecordedDraw& OpenGLDrawer::keep(RecordedDraw::Kind kind, TextureHandle texture)
{
    // An off-screen image is given its size by its first use, kept or not.
    const bool textured = kind == RecordedDraw::Sprite || kind == RecordedDraw::Rotated ||
                          kind == RecordedDraw::SpriteRegion || kind == RecordedDraw::Regions;
    if (textured && !unsizedOffscreen.empty()) sizeOffscreenBuffer(texture);
    frameDraws.emplace_back();
    RecordedDraw& draw = frameDraws.back();
    draw.kind = kind;
    draw.texture = texture;
    return draw;
}

namespace {
void setColour(RecordedDraw& draw, float r, float g, float b, float a)
{
    draw.colour[0] = r, draw.colour[1] = g, draw.colour[2] = b, draw.colour[3] = a;
}
} // namespace

void OpenGLDrawer::setBlendMode(std::int32_t mode)
{
    // The mode travels in the texture slot and is cast back in replay, so a mode change keeps its
    // place among the draws.
    if (recording())
        keep(RecordedDraw::Blend, TextureHandle(mode));
    else
        applyBlendMode(mode);
}

void OpenGLDrawer::drawSprite(TextureHandle handle, float x, float y, float scaleX, float scaleY,
                              float r, float g, float b, float a)
{
    if (!recording()) return drawSpriteNow(handle, x, y, scaleX, scaleY, r, g, b, a);
    RecordedDraw& draw = keep(RecordedDraw::Sprite, handle);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = scaleX, draw.v[3] = scaleY;
    setColour(draw, r, g, b, a);
}

void OpenGLDrawer::drawSpriteRotated(TextureHandle handle, float x, float y, float angle,
                                     float pivotX, float pivotY, float scaleX, float scaleY,
                                     float r, float g, float b, float a)
{
    if (!recording())
        return drawSpriteRotatedNow(handle, x, y, angle, pivotX, pivotY, scaleX, scaleY, r, g, b,
                                    a);
    RecordedDraw& draw = keep(RecordedDraw::Rotated, handle);
    // These seven slots are the ones sameTransform compares when folding, and the cover pass reads
    // them by index to turn the corners.
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = angle, draw.v[3] = pivotX, draw.v[4] = pivotY;
    draw.v[5] = scaleX, draw.v[6] = scaleY;
    setColour(draw, r, g, b, a);
}

void OpenGLDrawer::drawSpriteRegion(TextureHandle handle, float x, float y, float u, float v,
                                    float widthFraction, float heightFraction, float scaleX,
                                    float scaleY, float r, float g, float b, float a)
{
    if (!recording())
        return drawSpriteRegionNow(handle, x, y, u, v, widthFraction, heightFraction, scaleX,
                                   scaleY, r, g, b, a);
    RecordedDraw& draw = keep(RecordedDraw::SpriteRegion, handle);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = u, draw.v[3] = v, draw.v[4] = widthFraction;
    draw.v[5] = heightFraction, draw.v[6] = scaleX, draw.v[7] = scaleY;
    setColour(draw, r, g, b, a);
}

void OpenGLDrawer::drawRegions(TextureHandle handle, const std::vector<Region>& regions, float r,
                               float g, float b, float a)
{
    if (!recording()) return drawRegionsNow(handle, regions.data(), regions.size(), r, g, b, a);
    RecordedDraw& draw = keep(RecordedDraw::Regions, handle);
    // The regions are copied, so the caller's vector need not live until the replay. With 10
    // regions already kept, a call with 3 gets first 10 and count 3, and owns indices 10 to 12.
    draw.first = std::uint32_t(frameRegions.size());
    draw.count = std::uint32_t(regions.size());
    frameRegions.insert(frameRegions.end(), regions.begin(), regions.end());
    setColour(draw, r, g, b, a);
}

void OpenGLDrawer::fillRect(float x, float y, float width, float height, std::uint8_t r,
                            std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    if (!recording()) return fillRectNow(x, y, width, height, r, g, b, a);
    RecordedDraw& draw = keep(RecordedDraw::Fill, 0);
    // The colour stays in bytes, so the cover can test for an alpha of exactly 255. Width and
    // height may be negative; the cover puts the corners in order.
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = width, draw.v[3] = height;
    draw.bytes[0] = r, draw.bytes[1] = g, draw.bytes[2] = b, draw.bytes[3] = a;
}

void OpenGLDrawer::fillGradientRect(float x, float y, float width, float height, std::uint8_t topR,
                                    std::uint8_t topG, std::uint8_t topB, std::uint8_t topA,
                                    std::uint8_t bottomR, std::uint8_t bottomG,
                                    std::uint8_t bottomB, std::uint8_t bottomA)
{
    // The top colour takes bytes 0 to 3 and the bottom one 4 to 7. The gradient hides what is
    // below it only when both alphas, bytes 3 and 7, are 255.
    const std::uint8_t c[8] = {topR, topG, topB, topA, bottomR, bottomG, bottomB, bottomA};
    if (!recording()) return fillGradientRectNow(x, y, width, height, c);
    RecordedDraw& draw = keep(RecordedDraw::Gradient, 0);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = width, draw.v[3] = height;
    std::copy(c, c + 8, draw.bytes);
}

void OpenGLDrawer::drawText(const std::string& text, FontHandle font, float x, float y,
                            float lineWidth, float scale, float r, float g, float b, float a)
{
    if (!recording()) return drawTextNow(text, font, x, y, lineWidth, scale, r, g, b, a);
    RecordedDraw& draw = keep(RecordedDraw::Text, font);
    // frameTextCount, not the vector's size, tells how many strings are in use. The strings stay
    // in place after a frame, so their storage can be used again. The font handle sits in the
    // texture slot.
    if (frameTextCount == frameTexts.size()) frameTexts.emplace_back();
    frameTexts[frameTextCount] = text;
    draw.first = std::uint32_t(frameTextCount++);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = lineWidth, draw.v[3] = scale;
    setColour(draw, r, g, b, a);
}

void OpenGLDrawer::drawGlyphText(const std::string& text, float x, float y, float glyphSize,
                                 float r, float g, float b, float a)
{
    if (!recording()) return drawGlyphTextNow(text, x, y, glyphSize, r, g, b, a);
    RecordedDraw& draw = keep(RecordedDraw::GlyphText, 0);
    // Takes its index from the same counter as drawText, so the two kinds never share a string
    // within a frame.
    if (frameTextCount == frameTexts.size()) frameTexts.emplace_back();
    frameTexts[frameTextCount] = text;
    draw.first = std::uint32_t(frameTextCount++);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = glyphSize;
    setColour(draw, r, g, b, a);
}

void OpenGLDrawer::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                            float a)
{
    if (!recording()) return drawLineNow(x1, y1, x2, y2, r, g, b, a);
    RecordedDraw& draw = keep(RecordedDraw::Line, 0);
    draw.v[0] = x1, draw.v[1] = y1, draw.v[2] = x2, draw.v[3] = y2;
    setColour(draw, r, g, b, a);
}

void OpenGLDrawer::resolveFrame()
{
    if (frameDraws.empty() || resolving) return;
    resolving = true;
    // Kept mode changes wait for the replay, so the walk starts from the mode in force before the
    // first kept draw. Each draw is given the mode it will be drawn with, as folding and covering
    // both depend on it.
    std::int32_t mode = blendMode;
    for (RecordedDraw& draw : frameDraws) {
        if (draw.kind == RecordedDraw::Blend && draw.texture <= Subtractive)
            mode = std::int32_t(draw.texture);
        draw.blend = mode;
    }
    // Folding comes first, so the visibility pass tests the merged picture once and marks the
    // skipped layers None.
    foldStacks();
    findVisibleParts();
    // Nothing left uncovered: the frame's clear would be painted over.
    const bool wholeWindow = letterbox.x == 0.0f && letterbox.y == 0.0f &&
                             letterbox.width == float(windowW) &&
                             letterbox.height == float(windowH);
    if (clearPending && wholeWindow && cover.hides({0, 0, float(logicalW), float(logicalH)}))
        clearPending = false;
    for (const RecordedDraw& draw : frameDraws)
        replay(draw);
    frameDraws.clear();
    frameRegions.clear();
    frameTextCount = 0;
    resolving = false;
}

// Unpacks each kind in the slot order its draw call wrote. Most kinds are drawn whole or not at
// all; a sprite or sprite region that shows in parts leaves the switch and is drawn piece by piece
// below.
void OpenGLDrawer::replay(const RecordedDraw& d)
{
    if (d.seen == RecordedDraw::None) return;
    const float* v = d.v;
    const float* c = d.colour;
    switch (d.kind) {
    case RecordedDraw::Blend:
        return applyBlendMode(std::int32_t(d.texture));
    case RecordedDraw::Sprite:
        if (d.seen == RecordedDraw::Whole)
            return drawSpriteNow(d.texture, v[0], v[1], v[2], v[3], c[0], c[1], c[2], c[3]);
        break;
    case RecordedDraw::Rotated:
        return drawSpriteRotatedNow(d.texture, v[0], v[1], v[2], v[3], v[4], v[5], v[6], c[0], c[1],
                                    c[2], c[3]);
    case RecordedDraw::SpriteRegion:
        if (d.seen == RecordedDraw::Whole)
            return drawSpriteRegionNow(d.texture, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                       c[0], c[1], c[2], c[3]);
        break;
    case RecordedDraw::Regions:
        return replayRegions(d);
    case RecordedDraw::Fill:
        return fillRectNow(v[0], v[1], v[2], v[3], d.bytes[0], d.bytes[1], d.bytes[2], d.bytes[3]);
    case RecordedDraw::Gradient:
        return fillGradientRectNow(v[0], v[1], v[2], v[3], d.bytes);
    case RecordedDraw::Text:
        return drawTextNow(frameTexts[d.first], d.texture, v[0], v[1], v[2], v[3], c[0], c[1], c[2],
                           c[3]);
    case RecordedDraw::GlyphText:
        return drawGlyphTextNow(frameTexts[d.first], v[0], v[1], v[2], c[0], c[1], c[2], c[3]);
    case RecordedDraw::Line:
        return drawLineNow(v[0], v[1], v[2], v[3], c[0], c[1], c[2], c[3]);
    case RecordedDraw::Still:
        return showStill(&d);
    case RecordedDraw::Skipped:
        return;
    }
    // A sprite or region of which only parts show.
    clearIfPending();
    const TextureRecord* record = boundTexture(d.texture);
    OpaqueCover::Box box{};
    float st[4];
    // The draw has not changed since the visibility pass, so footprint gives the same box and the
    // stored parts lie inside it.
    if (record == nullptr || !footprint(d, box, st)) return;
    glColor4f(c[0], c[1], c[2], c[3]);
    drawParts(*record, box, st, d.partFirst, d.partCount);
}

// Texture coordinates move in proportion across the box: with x from 0 to 100 and s from 0 to 1, a
// part from 25 to 50 reads s from 0.25 to 0.5. For a mirrored image sx or ty is negative and the
// same sums hold. The box must have area.
void OpenGLDrawer::drawParts(const TextureRecord& record, const OpaqueCover::Box& box,
                             const float st[4], std::uint32_t first, std::uint32_t count)
{
    const float sx = (st[2] - st[0]) / (box.x1 - box.x0);
    const float ty = (st[3] - st[1]) / (box.y1 - box.y0);
    selectTextureUnit(0);
    glBindTexture(GL_TEXTURE_2D, record.name);
    glBegin(GL_QUADS);
    for (std::uint32_t i = first; i < first + count; ++i) {
        const OpaqueCover::Box& p = parts[i];
        GLQuad::textured(p.x0, p.y0, p.x1, p.y1, st[0] + (p.x0 - box.x0) * sx,
                         st[1] + (p.y0 - box.y0) * ty, st[0] + (p.x1 - box.x0) * sx,
                         st[1] + (p.y1 - box.y0) * ty);
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLDrawer::replayRegions(const RecordedDraw& d)
{
    clearIfPending();
    const TextureRecord* record = boundTexture(d.texture);
    if (record == nullptr) return;
    // Opaque texels at full strength under alpha blending replace the pixel:
    // drawn unblended, all before the rest when no region they overlap
    // came before them.
    const bool replacing = d.blend == Alpha && d.colour[3] >= 1.0f;
    auto isOpaque = [&](std::uint32_t i) {
        return replacing && regionSeen[i].kind == TexelMap::Opaque;
    };
    // A clear region changes nothing under these two blends. seen is tested first because kind is
    // not set when the region had no footprint.
    auto shows = [&](std::uint32_t i) {
        return regionSeen[i].seen != RecordedDraw::None &&
               !(regionSeen[i].kind == TexelMap::Clear &&
                 (d.blend == Alpha || d.blend == Additive));
    };
    bool opaqueFirst = true;
    const std::uint32_t end = d.first + d.count;
    // Drawing opaque regions first moves them ahead of earlier blended ones, which matters only
    // where the two overlap; one such pair settles it. Touching edges do not count: 0 to 16 beside
    // 16 to 32 is apart.
    for (std::uint32_t i = d.first; i < end && opaqueFirst; ++i) {
        if (!shows(i) || !isOpaque(i)) continue;
        const Region& a = frameRegions[i];
        for (std::uint32_t j = d.first; j < i && opaqueFirst; ++j) {
            if (!shows(j) || isOpaque(j)) continue;
            const Region& b = frameRegions[j];
            opaqueFirst = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                          b.y + b.height <= a.y;
        }
    }
    glColor4f(d.colour[0], d.colour[1], d.colour[2], d.colour[3]);
    auto draw = [&](std::uint32_t i) {
        RecordedDraw one;
        one.kind = RecordedDraw::Regions;
        one.texture = d.texture;
        one.first = i;
        OpaqueCover::Box box{};
        float st[4];
        if (!footprint(one, box, st)) return;
        const RegionSeen& seen = regionSeen[i];
        if (seen.seen == RecordedDraw::Whole) {
            GLQuad::textured(box.x0, box.y0, box.x1, box.y1, st[0], st[1], st[2], st[3]);
            return;
        }
        // The same mapping as drawParts, which cannot be called here because it opens its own
        // glBegin while one is already open.
        const float sx = (st[2] - st[0]) / (box.x1 - box.x0);
        const float ty = (st[3] - st[1]) / (box.y1 - box.y0);
        for (std::uint32_t k = seen.partFirst; k < seen.partFirst + seen.partCount; ++k) {
            const OpaqueCover::Box& p = parts[k];
            GLQuad::textured(p.x0, p.y0, p.x1, p.y1, st[0] + (p.x0 - box.x0) * sx,
                             st[1] + (p.y0 - box.y0) * ty, st[0] + (p.x1 - box.x0) * sx,
                             st[1] + (p.y1 - box.y0) * ty);
        }
    };
    selectTextureUnit(0);
    glBindTexture(GL_TEXTURE_2D, record->name);
    if (opaqueFirst) {
        // Each batch keeps its regions in their order, so among overlapping ones the later still
        // ends on top. Blending changes between the batches because GL does not allow that between
        // glBegin and glEnd.
        glDisable(GL_BLEND);
        glBegin(GL_QUADS);
        for (std::uint32_t i = d.first; i < end; ++i)
            if (shows(i) && isOpaque(i)) draw(i);
        glEnd();
        glEnable(GL_BLEND);
        glBegin(GL_QUADS);
        for (std::uint32_t i = d.first; i < end; ++i)
            if (shows(i) && !isOpaque(i)) draw(i);
        glEnd();
    } else {
        // Here the order must be kept, so each region gets its own glBegin and glEnd to let
        // blending change between them. It is turned back on after each opaque region for the
        // blended ones that follow.
        for (std::uint32_t i = d.first; i < end; ++i) {
            if (!shows(i)) continue;
            if (isOpaque(i)) glDisable(GL_BLEND);
            glBegin(GL_QUADS);
            draw(i);
            glEnd();
            if (isOpaque(i)) glEnable(GL_BLEND);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}
