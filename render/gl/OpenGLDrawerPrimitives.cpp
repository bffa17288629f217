/*
 * Turns recorded draws and a few direct calls into immediate-mode OpenGL. A replay function
 * unpacks the numbers of a RecordedDraw in its own fixed order, runs any pending clear, and then
 * sends one quad under the blend state, program and matrix in force at that moment. Calls that
 * would change how kept draws look, or that draw at once, first call resolveFrame so that earlier
 * draws come out in order. The textured paths find their TextureRecord by handle, draw nothing
 * when there is none, and leave no texture bound for the next draw.
 */
#include "render/gl/OpenGLDrawer.h"

#include "render/MeshBuilder.h"
#include "render/gl/GLQuad.h"
#include "render/gl/ShaderEntryPoints.h"

#include <GL/glew.h>

#include <cmath>

// Drawing primitives: blend modes, sprites, meshes, lines, fills.

void OpenGLDrawer::selectTextureUnit(unsigned unit)
{
    // The pointer is null where the multitexture extension is not available; everything then stays
    // on the one unit there is, and callers need no test of their own.
    if (glActiveTextureARB != nullptr) glActiveTextureARB(GL_TEXTURE0_ARB + unit);
}

void OpenGLDrawer::setIntUniform(std::int32_t location, std::int32_t value)
{
    // Fixed-function drawing has no uniforms to set.
    if (currentProgram != 0) shader->uniform1i(location, value);
}

void OpenGLDrawer::bindWithSecondary(const TextureRecord& record)
{
    // When a second texture is bound, unit 1 is still the active one on return. Callers therefore
    // end their draw with cleanUpTextureUnits, or the next plain glBindTexture would land on the
    // wrong unit.
    selectTextureUnit(0);
    glBindTexture(GL_TEXTURE_2D, objects.name(record.object));
    setIntUniform(baseLocation, 0);
    // Without multitexture the select call does nothing, so going on would bind the second texture
    // over the first.
    if (secondaryTexture == 0 || glActiveTextureARB == nullptr) return;
    if (const TextureRecord* second = textures.find(secondaryTexture)) {
        selectTextureUnit(1);
        // Texturing is enabled per unit, and cleanUpTextureUnits turns it off again so that later
        // draws are not mixed with unit 1.
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, objects.name(second->object));
        setIntUniform(secondLocation, 1);
    }
}

void OpenGLDrawer::cleanUpTextureUnits()
{
    // Unit 1 is emptied first and unit 0 selected last, because the other draws bind their texture
    // without choosing a unit.
    if (glActiveTextureARB != nullptr) {
        selectTextureUnit(1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        selectTextureUnit(0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLDrawer::setSecondaryTexture(TextureHandle handle)
{
    // Draws kept so far belong to the old second texture and must be drawn before it changes.
    // Setting the same handle again costs no such flush.
    if (handle != secondaryTexture) resolveFrame();
    secondaryTexture = handle;
    // Sized now: the draws bind their own texture before the secondary one.
    sizeOffscreenBuffer(handle);
}

void OpenGLDrawer::applyBlendMode(std::int32_t mode)
{
    GLenum source = 0, destination = 0, equation = 0;
    switch (mode) {
    case Alpha:
        source = GL_SRC_ALPHA, destination = GL_ONE_MINUS_SRC_ALPHA, equation = GL_FUNC_ADD;
        break;
    case Additive:
        source = GL_SRC_ALPHA, destination = GL_ONE, equation = GL_FUNC_ADD;
        break;
    case Subtractive:
        // The result is source times destination colour, minus destination times source alpha.
        // With a destination of 0.8, a source of 1.0 and an alpha of 0.25 that gives 0.8 - 0.2 =
        // 0.6.
        source = GL_DST_COLOR, destination = GL_SRC_ALPHA, equation = GL_FUNC_SUBTRACT;
        break;
    default:
        // An unknown mode leaves both the GL state and blendMode as they were, so the two stay in
        // step.
        return;
    }
    // Remembered because trimmedBox asks for the box under this mode: which margins change no
    // pixel depends on how they are blended.
    blendMode = mode;
    glBlendFunc(source, destination);
    if (glBlendEquation != nullptr)
        glBlendEquation(equation);
    else if (glBlendEquationEXT != nullptr)
        glBlendEquationEXT(equation);
}

// Without a program or second texture deciding otherwise, the margins that
// change no pixel need not be drawn.
const ContentBox* OpenGLDrawer::trimmedBox(TextureHandle handle) const
{
    // Null tells the caller to draw the whole image, while a box that is empty() means there is
    // nothing to draw. The two answers must not be confused.
    if (!shortcuts || currentProgram != 0 || secondaryTexture != 0) return nullptr;
    return plan.contentBox(handle, blendMode);
}

void OpenGLDrawer::replaySprite(const RecordedDraw& d)
{
    const TextureHandle handle = d.texture;
    const float x = d.v[0], y = d.v[1], scaleX = d.v[2], scaleY = d.v[3];
    const float r = d.colour[0], g = d.colour[1], b = d.colour[2], a = d.colour[3];
    // This comes before the early returns, so a draw whose texture is missing still carries out
    // the pending clear.
    clearIfPending();
    const TextureRecord* record = boundTexture(handle);
    if (record == nullptr) return;
    const float w = float(record->width) * scaleX;
    const float h = float(record->height) * scaleY;
    if (const ContentBox* box = trimmedBox(handle)) {
        glColor4f(r, g, b, a);
        // The colour is set before this return, so the current GL colour ends up the same whether
        // or not a quad is drawn.
        if (box->empty()) return;
        // The box becomes fractions of the image, used for both position and texture coordinates.
        // For a width of 100, a box from 25 to 75, scaleX 2, x 10 and maxS 0.5, w is 200, the quad
        // runs from 60 to 160 and s from 0.125 to 0.375.
        const float fx0 = float(box->x0) / float(record->width);
        const float fy0 = float(box->y0) / float(record->height);
        const float fx1 = float(box->x1) / float(record->width);
        const float fy1 = float(box->y1) / float(record->height);
        glBindTexture(GL_TEXTURE_2D, objects.name(record->object));
        glBegin(GL_QUADS);
        GLQuad::textured(x + w * fx0, y + h * fy0, x + w * fx1, y + h * fy1, record->maxS * fx0,
                         record->maxT * fy0, record->maxS * fx1, record->maxT * fy1);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    bindWithSecondary(*record);
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    GLQuad::textured(x, y, x + w, y + h, 0.0f, 0.0f, record->maxS, record->maxT, true);
    glEnd();
    cleanUpTextureUnits();
}

void OpenGLDrawer::replayRotated(const RecordedDraw& d)
{
    const TextureHandle handle = d.texture;
    const float x = d.v[0], y = d.v[1], angle = d.v[2], pivotX = d.v[3], pivotY = d.v[4];
    const float scaleX = d.v[5], scaleY = d.v[6];
    clearIfPending();
    const TextureRecord* record = boundTexture(handle);
    if (record == nullptr) return;
    // The matrix calls act on a vertex from last to first: pivot to the origin, rotate, pivot
    // back, scale, then move. With pivot (16, 16), 90 degrees, scale 2 and position (100, 50), the
    // corner (0, 0) goes to (32, 0), then (64, 0), and ends at (164, 50). As scaling follows
    // rotation, unequal scales skew the sprite.
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glScalef(scaleX, scaleY, 1.0f);
    glTranslatef(pivotX, pivotY, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glTranslatef(-pivotX, -pivotY, 0.0f);
    glBindTexture(GL_TEXTURE_2D, objects.name(record->object));
    glColor4f(d.colour[0], d.colour[1], d.colour[2], d.colour[3]);
    const auto width = float(record->width), height = float(record->height);
    if (const ContentBox* box = trimmedBox(handle)) {
        // An empty box skips just the quad; returning here would leave the matrix stack one level
        // too deep.
        if (!box->empty()) {
            glBegin(GL_QUADS);
            // Corners are in unscaled image pixels, since the matrix already holds the scale.
            GLQuad::textured(
                float(box->x0), float(box->y0), float(box->x1), float(box->y1),
                record->maxS * float(box->x0) / width, record->maxT * float(box->y0) / height,
                record->maxS * float(box->x1) / width, record->maxT * float(box->y1) / height);
            glEnd();
        }
    } else {
        glBegin(GL_QUADS);
        GLQuad::textured(0.0f, 0.0f, width, height, 0.0f, 0.0f, record->maxS, record->maxT);
        glEnd();
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
}

void OpenGLDrawer::replaySpriteRegion(const RecordedDraw& d)
{
    const float x = d.v[0], y = d.v[1], u = d.v[2], v = d.v[3];
    const float widthFraction = d.v[4], heightFraction = d.v[5], scaleX = d.v[6], scaleY = d.v[7];
    clearIfPending();
    const TextureRecord* record = boundTexture(d.texture);
    if (record == nullptr) return;
    // Position and size in the image are fractions of it, not pixels. For a width of 128, u 0.5,
    // widthFraction 0.25, scaleX 2 and maxS 0.5, the quad is 64 wide and s runs from 0.25 to
    // 0.375.
    const float w = float(record->width) * widthFraction * scaleX;
    const float h = float(record->height) * heightFraction * scaleY;
    const float s0 = record->maxS * u;
    const float t0 = v * record->maxT;
    const float s1 = s0 + widthFraction * record->maxS;
    const float t1 = t0 + heightFraction * record->maxT;
    bindWithSecondary(*record);
    glColor4f(d.colour[0], d.colour[1], d.colour[2], d.colour[3]);
    glBegin(GL_QUADS);
    GLQuad::textured(x, y, x + w, y + h, s0, t0, s1, t1, true);
    glEnd();
    cleanUpTextureUnits();
}

std::uint32_t OpenGLDrawer::createMesh(float* points, std::int32_t count)
{
    // Takes over points, which must come from new[], and frees it once the mesh is built. The
    // returned handle is the index in meshes, so 0 is a valid mesh and removing an entry would
    // shift the handles after it.
    meshes.push_back(MeshBuilder::build(points, count));
    delete[] points;
    return std::uint32_t(meshes.size() - 1);
}

void OpenGLDrawer::drawMesh(std::uint32_t mesh, TextureHandle handle, float x, float y,
                            float scaleX, float scaleY, float r, float g, float b, float a)
{
    // A mesh is drawn at once rather than recorded, so the draws kept before it have to reach the
    // screen first.
    resolveFrame();
    clearIfPending();
    const TextureRecord* record = boundTexture(handle);
    // Tested before the matrix is pushed, so there is nothing to undo on this way out.
    if (record == nullptr || mesh >= meshes.size()) return;
    const MeshRecord& m = meshes[mesh];
    selectTextureUnit(0);
    glEnable(GL_TEXTURE_2D);
    bindWithSecondary(*record);
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glScalef(scaleX, scaleY, 1.0f);
    glColor4f(r, g, b, a);
    const bool multi = glMultiTexCoord2fARB != nullptr;
    // glVertex2f sends the vertex with the coordinates current at that moment, so both sets must
    // be given before it.
    auto vertex = [&](std::size_t i, float s1, float t1) {
        glTexCoord2f(m.u[i], m.v[i]);
        if (multi) glMultiTexCoord2fARB(GL_TEXTURE1_ARB, s1, t1);
        glVertex2f(m.x[i], m.y[i]);
    };
    glBegin(GL_TRIANGLES);
    // The mesh is a closed fan: point 0 is the centre and the rest form the ring. A count of 5
    // gives the triangles 0-1-2, 0-2-3, 0-3-4 and 0-4-1, the last wrapping to point 1. A count
    // below 2 draws nothing.
    for (std::int32_t i = 1; i < m.count; ++i) {
        const std::int32_t next = i + 1 == m.count ? 1 : i + 1;
        // The second texture is laid afresh on each triangle, with its t = 1 edge at the centre
        // and its t = 0 edge along the rim.
        vertex(0, 0.5f, 1.0f);
        vertex(std::size_t(i), 0.0f, 0.0f);
        vertex(std::size_t(next), 1.0f, 0.0f);
    }
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPopMatrix();
    cleanUpTextureUnits();
}

void OpenGLDrawer::replayLine(const RecordedDraw& d)
{
    const float x1 = d.v[0], y1 = d.v[1], x2 = d.v[2], y2 = d.v[3];
    clearIfPending();
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // The test that follows is written as a negation so that a NaN length is turned away along
    // with zero.
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to draw its band across.
    if (!(length > 0.0f)) return;
    // The direction turned by a right angle and cut to length 4, giving a band 8 units wide. From
    // (0, 0) to (30, 40) the length is 50 and the offset is (-3.2, 2.4).
    const float ox = 4.0f * -dy / length;
    const float oy = 4.0f * dx / length;
    glBindTexture(GL_TEXTURE_2D, textureName(lineBrush));
    glColor4f(d.colour[0], d.colour[1], d.colour[2], d.colour[3]);
    // The brush's alpha profile runs across the band: a quad along the line,
    // not an axis-aligned one.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x1 + ox, y1 + oy);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x2 + ox, y2 + oy);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x2 - ox, y2 - oy);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x1 - ox, y1 - oy);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLDrawer::replayFill(const RecordedDraw& d)
{
    const float x = d.v[0], y = d.v[1], width = d.v[2], height = d.v[3];
    clearIfPending();
    // With texture 0 bound, fixed-function drawing shows the plain colour although texturing stays
    // enabled.
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4ub(d.bytes[0], d.bytes[1], d.bytes[2], d.bytes[3]);
    glBegin(GL_QUADS);
    GLQuad::plain(x, y, x + width, y + height);
    glEnd();
}

void OpenGLDrawer::replayGradient(const RecordedDraw& d)
{
    const float x = d.v[0], y = d.v[1], width = d.v[2], height = d.v[3];
    const std::uint8_t* c = d.bytes; // top colour, then bottom
    clearIfPending();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBegin(GL_QUADS);
    // A colour holds for the vertices after it, so the top pair and the bottom pair differ and GL
    // blends between them: a channel going from 0 to 200 is about 100 halfway down.
    glColor4ub(c[0], c[1], c[2], c[3]);
    glVertex2f(x, y);
    glVertex2f(x + width, y);
    glColor4ub(c[4], c[5], c[6], c[7]);
    glVertex2f(x + width, y + height);
    glVertex2f(x, y + height);
    glEnd();
}

void OpenGLDrawer::translate(float dx, float dy)
{
    resolveFrame(); // what was kept is drawn without the shift
    // Multiplied onto the current matrix, so shifts add up: two calls with dx 10 move later draws
    // by 20.
    glTranslatef(dx, dy, 0.0f);
    translated = true;
}
