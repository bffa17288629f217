/*
 * Turns drawing calls into records and later turns the records into OpenGL calls. A call here
 * takes a RecordedDraw from keep, fills in its numbers and ends with drawUnlessKept, which either
 * leaves it waiting or sends it straight through drawKept. drawKept has the plan work out what
 * shows, replays the draws in order and empties the plan. replay then picks between the still, the
 * plan's passes of quads and the whole draw by kind. Code that changes state a record does not
 * carry must call resolveFrame first, as useShaderProgram and beginOffscreen do.
 */
#include "render/gl/OpenGLDrawer.h"

#include "render/gl/GLQuad.h"

#include <GL/glew.h>

#include <algorithm>

// The kept frame: every call keeps its draw in the frame plan. With
// shortcuts on, a frame's draws stay there until the frame is resolved (at
// its end, or before anything the kept draws cannot be moved past), so that
// the plan can leave out what a later draw hides. Off, or in a state the
// plan does not cover, each draw is drawn at once, as it reads.

bool OpenGLDrawer::recording() const
{
    // A record holds none of this state, so a draw held across a change of shift, target,
    // viewport, program or second texture would be replayed under the wrong one. Hence one
    // condition that fails is enough to draw at once.
    return shortcuts && contextReady && !translated && !offscreenActive && !subViewport &&
           currentProgram == 0 && secondaryTexture == 0;
}

RecordedDraw& OpenGLDrawer::keep(RecordedDraw::Kind kind, TextureHandle texture)
{
    // An off-screen image is given its size by its first use, kept or not.
    const bool textured = kind == RecordedDraw::Sprite || kind == RecordedDraw::Rotated ||
                          kind == RecordedDraw::SpriteRegion || kind == RecordedDraw::Regions;
    // Blend passes a mode and Text a font through the same argument, and either number could equal
    // an off-screen handle, so the kind is checked before anything is sized.
    if (textured && !unsizedOffscreen.empty()) sizeOffscreenBuffer(texture);
    // The caller must finish filling the record before drawUnlessKept, which may replay it and
    // clear the plan.
    return plan.keep(kind, texture);
}

void OpenGLDrawer::drawUnlessKept()
{
    // Earlier draws still in the plan would go out here too, under the new state and without
    // shortcuts.
    if (!recording()) drawKept(false);
}

namespace {
void setColour(RecordedDraw& draw, float r, float g, float b, float a)
{
    draw.colour[0] = r, draw.colour[1] = g, draw.colour[2] = b, draw.colour[3] = a;
}
} // namespace

void OpenGLDrawer::setBlendMode(std::int32_t mode)
{
    // The mode travels in the texture field and replay casts it back. blendMode is left alone,
    // because drawKept hands it to the plan as the mode in force before the first kept draw.
    keep(RecordedDraw::Blend, TextureHandle(mode));
    drawUnlessKept();
}

void OpenGLDrawer::drawSprite(TextureHandle handle, float x, float y, float scaleX, float scaleY,
                              float r, float g, float b, float a)
{
    RecordedDraw& draw = keep(RecordedDraw::Sprite, handle);
    // What a slot of v means depends on the kind, so this order must match what replaySprite
    // reads. Rotated, for example, has its angle in v[2] and its scales in v[5] and v[6].
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = scaleX, draw.v[3] = scaleY;
    setColour(draw, r, g, b, a);
    drawUnlessKept();
}

void OpenGLDrawer::drawSpriteRotated(TextureHandle handle, float x, float y, float angle,
                                     float pivotX, float pivotY, float scaleX, float scaleY,
                                     float r, float g, float b, float a)
{
    RecordedDraw& draw = keep(RecordedDraw::Rotated, handle);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = angle, draw.v[3] = pivotX, draw.v[4] = pivotY;
    draw.v[5] = scaleX, draw.v[6] = scaleY;
    setColour(draw, r, g, b, a);
    drawUnlessKept();
}

void OpenGLDrawer::drawSpriteRegion(TextureHandle handle, float x, float y, float u, float v,
                                    float widthFraction, float heightFraction, float scaleX,
                                    float scaleY, float r, float g, float b, float a)
{
    RecordedDraw& draw = keep(RecordedDraw::SpriteRegion, handle);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = u, draw.v[3] = v, draw.v[4] = widthFraction;
    draw.v[5] = heightFraction, draw.v[6] = scaleX, draw.v[7] = scaleY;
    setColour(draw, r, g, b, a);
    drawUnlessKept();
}

void OpenGLDrawer::drawRegions(TextureHandle handle, const std::vector<Region>& regions, float r,
                               float g, float b, float a)
{
    RecordedDraw& draw = keep(RecordedDraw::Regions, handle);
    // Regions have no whole-draw routine: they reach the screen as passes, with shortcuts or
    // without, and a draw left with no passes shows nothing.
    plan.keepRegions(draw, regions);
    setColour(draw, r, g, b, a);
    drawUnlessKept();
}

void OpenGLDrawer::fillRect(float x, float y, float width, float height, std::uint8_t r,
                            std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    RecordedDraw& draw = keep(RecordedDraw::Fill, 0);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = width, draw.v[3] = height;
    // Fills and gradients keep their colour in bytes and leave the float colour unset.
    draw.bytes[0] = r, draw.bytes[1] = g, draw.bytes[2] = b, draw.bytes[3] = a;
    drawUnlessKept();
}

void OpenGLDrawer::fillGradientRect(float x, float y, float width, float height, std::uint8_t topR,
                                    std::uint8_t topG, std::uint8_t topB, std::uint8_t topA,
                                    std::uint8_t bottomR, std::uint8_t bottomG,
                                    std::uint8_t bottomB, std::uint8_t bottomA)
{
    RecordedDraw& draw = keep(RecordedDraw::Gradient, 0);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = width, draw.v[3] = height;
    const std::uint8_t c[8] = {topR, topG, topB, topA, bottomR, bottomG, bottomB, bottomA};
    // Top colour in bytes 0 to 3, bottom in 4 to 7, so the two alphas are bytes 3 and 7.
    std::copy(c, c + 8, draw.bytes);
    drawUnlessKept();
}

void OpenGLDrawer::drawText(const std::string& text, FontHandle font, float x, float y,
                            float lineWidth, float scale, float r, float g, float b, float a)
{
    RecordedDraw& draw = keep(RecordedDraw::Text, font);
    plan.keepText(draw, text);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = lineWidth, draw.v[3] = scale;
    setColour(draw, r, g, b, a);
    drawUnlessKept();
}

void OpenGLDrawer::drawGlyphText(const std::string& text, float x, float y, float glyphSize,
                                 float r, float g, float b, float a)
{
    RecordedDraw& draw = keep(RecordedDraw::GlyphText, 0);
    plan.keepText(draw, text);
    draw.v[0] = x, draw.v[1] = y, draw.v[2] = glyphSize;
    setColour(draw, r, g, b, a);
    drawUnlessKept();
}

void OpenGLDrawer::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                            float a)
{
    RecordedDraw& draw = keep(RecordedDraw::Line, 0);
    // Slots 2 and 3 are the second end point here, not a size as in a fill.
    draw.v[0] = x1, draw.v[1] = y1, draw.v[2] = x2, draw.v[3] = y2;
    setColour(draw, r, g, b, a);
    drawUnlessKept();
}

void OpenGLDrawer::resolveFrame()
{
    drawKept(true);
}

void OpenGLDrawer::drawKept(bool withShortcuts)
{
    // A call made while replaying returns here; otherwise it would resolve the same plan again and
    // clear it under the loop below.
    if (plan.empty() || resolving) return;
    resolving = true;
    plan.resolve(blendMode, withShortcuts);
    // Nothing left uncovered: the frame's clear would be painted over.
    if (withShortcuts && clearPending && letterboxFillsWindow() && plan.hidesScreen())
        clearPending = false;
    for (const RecordedDraw& draw : plan.resolved())
        replay(draw);
    // Passes and quads are read from the plan during replay, so it can be emptied only after the
    // last draw.
    plan.clear();
    resolving = false;
}

void OpenGLDrawer::replay(const RecordedDraw& d)
{
    if (d.seen == RecordedDraw::None) return;
    // Tested before the passes, since a still has quads too but takes them from its own texture;
    // its handle is 0.
    if (d.kind == RecordedDraw::Still) return showStill(d);
    if (d.passCount > 0) return drawPasses(d);
    switch (d.kind) {
    case RecordedDraw::Blend:
        return applyBlendMode(std::int32_t(d.texture));
    case RecordedDraw::Sprite:
        return replaySprite(d);
    case RecordedDraw::Rotated:
        return replayRotated(d);
    case RecordedDraw::SpriteRegion:
        return replaySpriteRegion(d);
    case RecordedDraw::Fill:
        return replayFill(d);
    case RecordedDraw::Gradient:
        return replayGradient(d);
    case RecordedDraw::Text:
        return replayText(d);
    case RecordedDraw::GlyphText:
        return replayGlyphText(d);
    case RecordedDraw::Line:
        return replayLine(d);
    case RecordedDraw::Regions: // always in passes
    case RecordedDraw::Still:
    case RecordedDraw::Skipped:
        return;
    }
}

void OpenGLDrawer::drawPasses(const RecordedDraw& d)
{
    clearIfPending();
    // Sizing an off-screen image leaves texture 0 bound, so this has to precede the bind below.
    const TextureRecord* record = boundTexture(d.texture);
    if (record == nullptr) return;
    glColor4f(d.colour[0], d.colour[1], d.colour[2], d.colour[3]);
    selectTextureUnit(0);
    glBindTexture(GL_TEXTURE_2D, objects.name(record->object));
    drawQuads(d);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLDrawer::drawQuads(const RecordedDraw& d)
{
    const std::vector<FramePlan::Quad>& quads = plan.quads();
    // Passes index a quad list shared by the plan's draws: a pass with first 4 and count 2 draws
    // quads 4 and 5.
    for (std::uint32_t p = d.passFirst; p < d.passFirst + d.passCount; ++p) {
        const FramePlan::Pass& pass = plan.passes()[p];
        // OpenGL allows no blend switch between glBegin and glEnd, so replacing is settled per
        // pass. Blending is expected to be on at entry and is turned on again afterwards without
        // asking.
        if (pass.replaces) glDisable(GL_BLEND);
        glBegin(GL_QUADS);
        for (std::uint32_t i = pass.first; i < pass.first + pass.count; ++i) {
            const FramePlan::Quad& q = quads[i];
            GLQuad::textured(q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1);
        }
        glEnd();
        if (pass.replaces) glEnable(GL_BLEND);
    }
}
