#include "game/Backdrop.h"

void Backdrop::addPicture(Drawer& drawer, Drawer::TextureHandle picture)
{
    drawer.setBlendMode(Drawer::Additive);
    drawer.drawSprite(picture, 0, 0, 1.25f, 1.25f, 1, 1, 1, 0.5f);
    drawer.setBlendMode(Drawer::Alpha);
}
