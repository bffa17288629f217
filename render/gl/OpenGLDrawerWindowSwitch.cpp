#include "render/gl/OpenGLDrawer.h"

#include "platform/TestLines.h"
#include "render/gl/TextureKeep.h"

#include <GL/glew.h>
#include <SDL.h>

#include <string>

// Switching between full screen and a window while the game runs.

namespace {
bool isFullScreen(const SDL_Surface* surface)
{
    return surface != nullptr && (surface->flags & SDL_FULLSCREEN) != 0;
}

Uint32 modeFlags(bool fullScreen)
{
    return fullScreen ? SDL_OPENGL | SDL_FULLSCREEN : SDL_OPENGL;
}
} // namespace

bool OpenGLDrawer::switchWindow(std::uint16_t width, std::uint16_t height, bool fullScreen,
                                bool makeAgain)
{
    if (!contextReady) return false;
    const SDL_Surface* surface = SDL_GetVideoSurface();
    const bool sameSize = surface != nullptr && surface->w == width && surface->h == height;
    if (!makeAgain && sameSize && isFullScreen(surface) == fullScreen) return true;
    if (!makeAgain && sameSize && toggleInPlace(fullScreen)) {
        fitSwitchedWindow();
        TestLines::tell("switched by the window layer's toggle");
        return true;
    }

    // A new video mode may take the context, and every object in it, along.
    TextureKeep kept;
    objects.keep(kept);
    const GLuint probe = textureName(lineBrush);
    const std::uint16_t oldWidth = windowW;
    const std::uint16_t oldHeight = windowH;
    const bool wasFullScreen = isFullScreen(surface);
    bool lost = makeAgain;
    bool opened =
        !makeAgain && SDL_SetVideoMode(width, height, 0, modeFlags(fullScreen)) != nullptr;
    if (!opened) {
        lost = true;
        opened = remakeWindow(width, height, fullScreen);
    }
    if (opened) {
        windowW = width;
        windowH = height;
    } else if (!remakeWindow(oldWidth, oldHeight, wasFullScreen)) {
        contextReady = false; // nothing left to draw into
        return false;
    }
    lost = lost || glIsTexture(probe) != GL_TRUE;
    if (lost) {
        objects.remake(kept);
        if (currentProgram != 0) useShaderProgram(currentProgram, 0.0f);
    }
    fitSwitchedWindow();
    TestLines::tell(
        std::string(lost ? "switched by a new window, " : "switched by a new video mode, ") +
        std::to_string(kept.size()) + " textures kept");
    return opened;
}

bool OpenGLDrawer::toggleInPlace(bool fullScreen)
{
    SDL_Surface* surface = SDL_GetVideoSurface();
    // SDL's own success is not enough: the surface is fetched again and its flag has to match the
    // wanted mode.
    return SDL_WM_ToggleFullScreen(surface) == 1 &&
           isFullScreen(SDL_GetVideoSurface()) == fullScreen;
}

// The window layer's video part started afresh: a new window, a new context.
bool OpenGLDrawer::remakeWindow(std::uint16_t width, std::uint16_t height, bool fullScreen)
{
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    // The caption strings belong to SDL and go when its video part quits, so they are copied
    // first.
    const std::string caption = title ? title : "";
    const std::string iconName = icon ? icon : "";
    const int cursor = SDL_ShowCursor(SDL_QUERY);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return false;
    SDL_WM_SetCaption(caption.c_str(), icon ? iconName.c_str() : nullptr);
    // OpenGL attributes count only for the next SDL_SetVideoMode, so they are requested before it.
    requestAttributes(fullScreen, samplesInUse, false);
    if (SDL_SetVideoMode(width, height, 0, modeFlags(fullScreen)) == nullptr) return false;
    SDL_ShowCursor(cursor);
    windowW = width;
    windowH = height;
    return true;
}

// The window's new size, on the context as it now is.
void OpenGLDrawer::fitSwitchedWindow()
{
    const SDL_Surface* surface = SDL_GetVideoSurface();
    if (surface != nullptr) {
        windowW = std::uint16_t(surface->w);
        windowH = std::uint16_t(surface->h);
    }
    readWindowFramebuffer();
    bindWindowFramebuffer();
    forgetStill();
    // A kept context's window buffers take their new size only after a
    // buffer swap, dropping what was drawn into them: showing the cleared
    // window once draws the first frame, and a still read back from it, at
    // the new size.
    clearNewWindow();
    SDL_GL_SwapBuffers();
    clearNewWindow();
    fitLetterbox();
    setStartingState();
}
