/*
 * Emits the four vertices of a rectangle, with or without texture coordinates.
 */
#include "render/gl/GLQuad.h"

#include <GL/glew.h>

namespace {
void corner(float x, float y, float s, float t, bool bothUnits)
{
    // glVertex2f emits the vertex with the current coordinates, so these must be set first.
    glTexCoord2f(s, t);
    if (bothUnits) glMultiTexCoord2fARB(GL_TEXTURE1_ARB, s, t);
    glVertex2f(x, y);
}
} // namespace

void GLQuad::textured(float x0, float y0, float x1, float y1, float s0, float t0, float s1,
                      float t1, bool bothUnits)
{
    // The pointer is null without ARB multitexture; only unit 0 gets coordinates then.
    bothUnits = bothUnits && glMultiTexCoord2fARB != nullptr;
    corner(x0, y0, s0, t0, bothUnits);
    corner(x1, y0, s1, t0, bothUnits);
    corner(x1, y1, s1, t1, bothUnits);
    corner(x0, y1, s0, t1, bothUnits);
}

void GLQuad::plain(float x0, float y0, float x1, float y1)
{
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
}
