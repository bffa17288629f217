#include "TitleScreen.h"

TitleScreen::TitleScreen(Application* owner) : GameState(owner) {}
TitleScreen::~TitleScreen() = default;
void TitleScreen::updateAndDraw(Drawer&) {}
void TitleScreen::actionPressed(const std::string& action)
{
    if (action == "Escape") quit();
}
