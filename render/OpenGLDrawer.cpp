#include "OpenGLDrawer.h"

OpenGLDrawer::OpenGLDrawer(std::int16_t logicalWidth, std::int16_t logicalHeight)
    : logicalW(logicalWidth), logicalH(logicalHeight)
{
}

OpenGLDrawer::~OpenGLDrawer() = default;

bool OpenGLDrawer::openWindow(std::uint16_t, std::uint16_t, bool, std::int32_t) { return false; }
void OpenGLDrawer::resizeWindow(std::uint16_t, std::uint16_t) {}
Drawer::TextureHandle OpenGLDrawer::createTexture(unsigned char* pixels, std::uint32_t,
                                                  std::uint32_t)
{
    delete[] pixels;
    return 0;
}
void OpenGLDrawer::deleteTexture(TextureHandle) {}
std::uint32_t OpenGLDrawer::createMesh(float* points, std::int32_t)
{
    delete[] points;
    return 0;
}
std::uint32_t OpenGLDrawer::loadShaderProgram(const std::string&, const std::string&) { return 0; }
bool OpenGLDrawer::hasShaders() { return false; }
Drawer::FontHandle OpenGLDrawer::loadFont(const std::string&, float) { return 0; }
void OpenGLDrawer::beginFrame() {}
void OpenGLDrawer::endFrame() {}
unsigned char* OpenGLDrawer::captureScreen() { return nullptr; }
void OpenGLDrawer::useShaderProgram(std::uint32_t, float) {}
void OpenGLDrawer::setSecondaryTexture(TextureHandle) {}
void OpenGLDrawer::setBlendMode(std::int32_t) {}
void OpenGLDrawer::drawSprite(TextureHandle, float, float, float, float, float, float, float,
                              float)
{
}
void OpenGLDrawer::drawSpriteRotated(TextureHandle, float, float, float, float, float, float,
                                     float, float, float, float, float)
{
}
void OpenGLDrawer::drawSpriteRegion(TextureHandle, float, float, float, float, float, float,
                                    float, float, float, float, float, float)
{
}
void OpenGLDrawer::drawMesh(std::uint32_t, TextureHandle, float, float, float, float, float,
                            float, float, float)
{
}
void OpenGLDrawer::drawText(const std::string&, FontHandle, float, float, float, float, float,
                            float, float, float)
{
}
void OpenGLDrawer::drawGlyphText(const std::string&, float, float, float, float, float, float,
                                 float)
{
}
void OpenGLDrawer::drawLine(float, float, float, float, float, float, float, float) {}
void OpenGLDrawer::fillRect(float, float, float, float, std::uint8_t, std::uint8_t,
                            std::uint8_t, std::uint8_t)
{
}
void OpenGLDrawer::fillGradientRect(float, float, float, float, std::uint8_t, std::uint8_t,
                                    std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                                    std::uint8_t, std::uint8_t)
{
}
void OpenGLDrawer::translate(float, float) {}
void OpenGLDrawer::setViewport(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void OpenGLDrawer::resetViewport() {}
std::int32_t OpenGLDrawer::viewportWidth() { return 0; }
std::int32_t OpenGLDrawer::viewportHeight() { return 0; }
std::int32_t OpenGLDrawer::viewportX() { return 0; }
std::int32_t OpenGLDrawer::viewportY() { return 0; }
void OpenGLDrawer::beginOffscreen() {}
void OpenGLDrawer::endOffscreen() {}
Drawer::TextureHandle OpenGLDrawer::offscreenTexture() { return 0; }
bool OpenGLDrawer::canSupport(std::int32_t) { return false; }
void OpenGLDrawer::setGlyphTexture(std::uint32_t, unsigned char* pixels, std::uint32_t)
{
    delete[] pixels;
}
void OpenGLDrawer::setSmoothTextures(bool) {}
std::uint32_t OpenGLDrawer::textureName(Drawer::TextureHandle) { return 0; }
