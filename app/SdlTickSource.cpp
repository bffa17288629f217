/*
 * Forwards both calls directly to SDL and keeps no state.
 */
#include "app/SdlTickSource.h"

#include <SDL.h>

std::uint32_t SdlTickSource::ticks()
{
    return SDL_GetTicks();
}

void SdlTickSource::delay(std::uint32_t milliseconds)
{
    SDL_Delay(milliseconds);
}
