/*
 * Decodes an embedded image and uploads it, with the drawer's smoothing switched off around the
 * upload for pixel art. Nothing is cached, so each call asks the drawer for a new texture.
 */
#include "game/TextureFactory.h"

#include "assets/EmbeddedAssets.h"
#include "render/ImageLoader.h"
#include "render/OpenGLDrawer.h"

Drawer::TextureHandle TextureFactory::fromEmbedded(Drawer& drawer, const std::string& name,
                                                   bool pixelArt)
{
    DecodedImage image;
    const EmbeddedAsset asset = embeddedAsset(name);
    if (asset.data && asset.size > 0) image = ImageLoader().loadFromMemory(asset.data, asset.size);
    OpenGLDrawer* gl = openGL(drawer);
    // Must precede createTexture to affect this upload; other drawers skip the switch.
    if (pixelArt && gl) gl->setSmoothTextures(false);
    const Drawer::TextureHandle handle =
        drawer.createTexture(image.pixels, image.width, image.height);
    if (pixelArt && gl) gl->setSmoothTextures(true);
    return handle;
}

OpenGLDrawer* TextureFactory::openGL(Drawer& drawer)
{
    return dynamic_cast<OpenGLDrawer*>(&drawer);
}
