#include "game/Backdrop.h"

#include "game/TextureCache.h"

void Backdrop::drawSky(Drawer& drawer, const std::uint8_t top[4], const std::uint8_t bottom[4])
{
    drawer.fillGradientRect(0, 0, 1280, 720, top[0], top[1], top[2], top[3], bottom[0], bottom[1],
                            bottom[2], bottom[3]);
    addPicture(drawer);
}

void Backdrop::addPicture(Drawer& drawer)
{
    const Drawer::TextureHandle picture = TextureCache::texture(drawer, "background.jpg", false);
    drawer.setBlendMode(Drawer::Additive);
    drawer.drawSprite(picture, 0, 0, 1.25f, 1.25f, 1, 1, 1, 0.5f);
    drawer.setBlendMode(Drawer::Alpha);
}
