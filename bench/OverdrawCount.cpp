/*
 * Turns the stencil buffer into a per-pixel write counter between start and finish, then reads it
 * back for the mean and the maximum.
 */
#include "bench/OverdrawCount.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

void OverdrawCount::start()
{
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    // GL_INCR stops at the stencil's maximum, so with 8 bits a pixel written 300 times reads 255.
    glStencilOp(GL_INCR, GL_INCR, GL_INCR);
}

OverdrawCount::Result OverdrawCount::finish(std::uint16_t windowWidth, std::uint16_t windowHeight)
{
    glDisable(GL_STENCIL_TEST);
    std::vector<unsigned char> counts(std::size_t(windowWidth) * windowHeight);
    // Rows must come back without padding to fit counts when the width is not a multiple of four.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE,
                 counts.data());
    double sum = 0;
    int most = 0;
    for (unsigned char c : counts) {
        sum += c;
        most = std::max<int>(most, c);
    }
    return {counts.empty() ? 0.0 : sum / double(counts.size()), most};
}
