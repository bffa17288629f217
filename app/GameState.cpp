#include "app/GameState.h"

#include "app/Application.h"

void GameState::quit()
{
    owner->quit();
}

void GameState::switchState(const std::string& stateName)
{
    owner->setState(stateName);
}
