#include "app/GameState.h"

#include "app/StateOwner.h"

void GameState::quit()
{
    owner->quit();
}

void GameState::switchState(const std::string& stateName, std::any value)
{
    // Kept here until the owner's switch takes it: the owner knows only the
    // name.
    handOver = std::move(value);
    owner->setState(stateName);
}
