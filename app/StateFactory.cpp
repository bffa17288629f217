#include "app/StateFactory.h"

#include "app/GameState.h"

void StateFactory::add(const std::string& name, Creator creator)
{
    creators.emplace_back(name, std::move(creator));
}

bool StateFactory::knows(const std::string& name) const
{
    return find(name) != nullptr;
}

std::unique_ptr<GameState> StateFactory::create(const std::string& name, StateOwner* owner) const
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
