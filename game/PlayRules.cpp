/*
 * Holds the steps and the win test that every play of a run shares.
 */
#include "game/PlayRules.h"

#include "game/LevelMap.h"
#include "game/Player.h"
#include "platform/FilePath.h"

void PlayRules::move(Player& body, const StepActions& actions, const LevelMap& map)
{
    // Before the step, which reads the request and clears it.
    if (actions.jump) body.requestJump();
    body.step(actions.keys, map);
}

bool PlayRules::won(const Player& body)
{
    return body.boostSpeed() >= winningSpeed;
}

std::string PlayRules::levelFile()
{
    return FilePath::dataDirectory().child("levels").child("episode1.png").str();
}
