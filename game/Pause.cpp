/*
 * Keeps two flags, whether the game is paused and whether any key may end it, and draws the
 * overlay. pressed tells the caller if the press was used up here.
 */
#include "game/Pause.h"

#include "game/TextureCache.h"
#include "platform/TestLines.h"
#include "render/LogicalScreen.h"

const char* const Pause::pausedText = "Paused";
const char* const Pause::quitText = "Back: quit";

void Pause::focusLost()
{
    // Losing the focus during a pause made by "Pause" leaves anyKeyResumes false, so that pause
    // still needs "Pause" to end.
    if (paused) return;
    paused = true;
    anyKeyResumes = true;
    TestLines::tell("paused");
}

bool Pause::pressed(const std::string& action)
{
    if (action == "Escape") return false;
    if (!paused) {
        if (action != "Pause") return false;
        paused = true;
        anyKeyResumes = false;
        TestLines::tell("paused");
        return true;
    }
    // The resuming press is taken as well, so it does not also make the player jump.
    if (action == "Pause" || anyKeyResumes) {
        paused = false;
        TestLines::tell("resumed");
    }
    // Nothing pressed while paused reaches the world.
    return true;
}

void Pause::drawOverlay(Drawer& drawer) const
{
    const Drawer::FontHandle font = TextureCache::font(drawer, LogicalScreen::fontFile, 64);
    drawer.fillRect(0, 0, LogicalScreen::width, LogicalScreen::height, 0, 0, 0, 128);
    drawer.drawText(pausedText, font, 544, 320, 512, 1, 1, 1, 1, 1);
    // A pad's Back quits from here; without it a pad-only player could not.
    drawer.drawText(quitText, font, 560, 410, 512, 0.5f, 1, 1, 1, 1);
}
