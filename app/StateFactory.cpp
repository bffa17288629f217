#include "app/StateFactory.h"

#include "game/Epilogue.h"
#include "game/GamePlay.h"
#include "game/TitleScreen.h"

namespace {
template <typename State> std::unique_ptr<GameState> make(Application* owner)
{
    return std::make_unique<State>(owner);
}
} // namespace

StateFactory StateFactory::gameStates()
{
    StateFactory factory;
    factory.add("GamePlay", make<GamePlay>);
    factory.add("Epilogue", make<Epilogue>);
    factory.add("TitleScreen", make<TitleScreen>);
    return factory;
}

void StateFactory::add(const std::string& name, Creator creator)
{
    creators.emplace_back(name, std::move(creator));
}

bool StateFactory::knows(const std::string& name) const
{
    return find(name) != nullptr;
}

std::unique_ptr<GameState> StateFactory::create(const std::string& name, Application* owner) const
{
    const Creator* creator = find(name);
    return creator ? (*creator)(owner) : nullptr;
}

const StateFactory::Creator* StateFactory::find(const std::string& name) const
{
    for (const auto& [known, creator] : creators) {
        if (known == name) return &creator;
    }
    return nullptr;
}
