/*
 * Ties state names to the functions that build them, and builds the first state directly because
 * it takes the loads as well.
 */
#include "game/GameStateRegistry.h"

#include "game/Epilogue.h"
#include "game/GamePlay.h"
#include "game/TitleScreen.h"

namespace {
template <typename State> std::unique_ptr<GameState> make(StateOwner* owner)
{
    return std::make_unique<State>(owner);
}
} // namespace

StateFactory GameStateRegistry::factory()
{
    StateFactory factory;
    factory.add("GamePlay", make<GamePlay>);
    // GamePlay hands over with this same string, so the two must match.
    factory.add("Epilogue", make<Epilogue>);
    factory.add("TitleScreen", make<TitleScreen>);
    return factory;
}

std::unique_ptr<GameState> GameStateRegistry::firstState(StateOwner* owner, FirstFrameLoads& loads)
{
    return std::make_unique<TitleScreen>(owner, loads);
}
