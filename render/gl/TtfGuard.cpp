/*
 * Ties SDL_ttf to one function-local static, started at first use; TTF_Quit runs at exit if
 * TTF_Init had succeeded.
 */
#include "render/gl/TtfGuard.h"

#include <SDL_ttf.h>

#include <iostream>

TtfGuard::TtfGuard()
{
    ok = TTF_Init() != -1;
    if (!ok) {
        std::cout << "OpenGLFont: Could not initialise SDL_ttf." << std::flush;
    }
}

TtfGuard::~TtfGuard()
{
    if (ok) TTF_Quit();
}

TtfGuard& TtfGuard::instance()
{
    static TtfGuard guard;
    return guard;
}

void TtfGuard::ensureStarted()
{
    instance();
}

bool TtfGuard::started()
{
    return instance().ok;
}
