#include "app/CornerNotice.h"

#include "render/LogicalScreen.h"

void CornerNotice::show(const std::string& text)
{
    line = text;
    left = shownSteps;
}

void CornerNotice::draw(Drawer& drawer)
{
    if (left <= 0) return;
    // Made at the first line: a game whose player never asks costs nothing.
    if (!fontLoaded) {
        font = drawer.loadFont(LogicalScreen::fontFile, 32);
        fontLoaded = true;
    }
    drawer.fillRect(12, 12, 24.0f + 18.0f * float(line.size()), 48, 0, 0, 0, 160);
    drawer.drawText(line, font, 24, 16, 600, 1, 1, 1, 1, 1);
}

void CornerNotice::step()
{
    if (left > 0) --left;
}
