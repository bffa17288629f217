/*
 * Builds the game's states by name for the switching code, and the first one directly. Only the
 * epilogue's creator receives what the state before it handed over.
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

// The epilogue shows the run the play state handed over, when it did.
std::unique_ptr<GameState> makeEpilogue(StateOwner* owner, const std::any& handOver)
{
    // The pointer form of any_cast gives null, not an exception, when the value is empty or of
    // another type; it must hold exactly a RunResult.
    const RunResult* run = std::any_cast<RunResult>(&handOver);
    return std::make_unique<Epilogue>(owner, run ? std::optional<RunResult>(*run) : std::nullopt);
}
} // namespace

StateFactory GameStateRegistry::factory()
{
    StateFactory factory;
    factory.add("GamePlay", make<GamePlay>);
    factory.add("Epilogue", StateFactory::HandedCreator(makeEpilogue));
    factory.add("TitleScreen", make<TitleScreen>);
    return factory;
}

std::unique_ptr<GameState> GameStateRegistry::firstState(StateOwner* owner, FirstFrameLoads& loads)
{
    return std::make_unique<TitleScreen>(owner, loads);
}
