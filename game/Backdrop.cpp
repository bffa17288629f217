/*
 * Paints the sky that lies behind a screen: a shaded fill first, then the picture added over it.
 * One sky goes to the drawer as a keyed still with its painting as a callback; the title's is
 * painted straight into the drawer given.
 */
#include "game/Backdrop.h"

#include "game/TextureCache.h"
#include "render/LogicalScreen.h"

void Backdrop::drawSky(Drawer& drawer, Still key, const std::uint8_t top[4],
                       const std::uint8_t bottom[4])
{
    // The lambda captures two pointers, not the colours, so both arrays must live until the drawer
    // has finished calling it.
    drawer.drawStill(key, [top, bottom](Drawer& painter) { paintSky(painter, top, bottom); });
}

void Backdrop::paintSky(Drawer& drawer, const std::uint8_t top[4], const std::uint8_t bottom[4])
{
    drawer.fillGradientRect(0, 0, LogicalScreen::width, LogicalScreen::height, top[0], top[1],
                            top[2], top[3], bottom[0], bottom[1], bottom[2], bottom[3]);
    addPicture(drawer);
}

void Backdrop::paintTitleSky(Drawer& drawer)
{
    drawer.fillRect(0, 0, LogicalScreen::width, 480, 0, 0, 0, 255);
    // Reaches far below the screen: only the top of the gradient shows.
    drawer.fillGradientRect(0, 480, LogicalScreen::width, 1280, 0, 0, 0, 255, 64, 64, 64, 255);
    addPicture(drawer);
}

void Backdrop::addPicture(Drawer& drawer)
{
    const Drawer::TextureHandle picture = TextureCache::texture(drawer, "background.jpg", false);
    drawer.setBlendMode(Drawer::Additive);
    drawer.drawSprite(picture, 0, 0, 1.25f, 1.25f, 1, 1, 1, 0.5f);
    // Back to Alpha, or later drawing would be added to the picture as well.
    drawer.setBlendMode(Drawer::Alpha);
}
