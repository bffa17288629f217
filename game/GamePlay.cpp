#include "GamePlay.h"

GamePlay::GamePlay(Application* owner) : GameState(owner) {}
GamePlay::~GamePlay() = default;
void GamePlay::updateAndDraw(Drawer&) {}
void GamePlay::actionPressed(const std::string& action)
{
    if (action == "Escape") quit();
}
