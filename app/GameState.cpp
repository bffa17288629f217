/*
 * Passes a state's requests to quit or switch on to its owner.
 */
#include "app/GameState.h"

#include "app/StateOwner.h"

void GameState::quit()
{
    owner->quit();
}

void GameState::switchState(const std::string& stateName)
{
    owner->setState(stateName);
}
