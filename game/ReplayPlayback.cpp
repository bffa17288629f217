/*
 * Draws the label over a dark, partly see-through box, which goes first so that the text lies on
 * top.
 */
#include "game/ReplayPlayback.h"

#include "game/TextureCache.h"
#include "render/Drawer.h"
#include "render/LogicalScreen.h"

void ReplayPlayback::drawLabel(Drawer& drawer) const
{
    const Drawer::FontHandle font = TextureCache::font(drawer, LogicalScreen::fontFile, 32);
    drawer.fillRect(12, 660, 132, 48, 0, 0, 0, 160);
    drawer.drawText(labelText, font, 24, 664, 600, 1, 1, 1, 1, 1);
}
