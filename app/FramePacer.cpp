#include "app/FramePacer.h"

void FramePacer::waitForFrame()
{
    const std::uint32_t now = clock.ticks();
    const std::uint32_t elapsed = now - lastTicks; // unsigned: right across a wrap
    lastTicks = now;
    if (elapsed < interval) clock.delay(interval - elapsed);
}
