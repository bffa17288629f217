#pragma once

// The drawer's one axis-aligned quad, corners in the order top-left,
// top-right, bottom-right, bottom-left, issued inside the caller's
// glBegin(GL_QUADS) and glEnd.
class GLQuad {
  public:
    // Texture coordinates (s0, t0) at (x0, y0) to (s1, t1) at (x1, y1) on
    // unit 0 and, when bothUnits, the same on unit 1.
    static void textured(float x0, float y0, float x1, float y1, float s0, float t0, float s1,
                         float t1, bool bothUnits = false);
    static void plain(float x0, float y0, float x1, float y1);
};
