/*
 * Keeps creators in a list searched from the front, so when a name is added twice the earlier
 * entry is used and the later one is never reached.
 */
#include "app/StateFactory.h"

#include "app/GameState.h"

void StateFactory::add(const std::string& name, Creator creator)
{
    // The lambda drops the hand-over, so entries hold one kind of creator; naming HandedCreator
    // selects the other overload instead of calling this one again.
    add(name, HandedCreator([creator = std::move(creator)](StateOwner* owner, const std::any&) {
            return creator(owner);
        }));
}

void StateFactory::add(const std::string& name, HandedCreator creator)
{
    entries.push_back({name, std::move(creator)});
}

bool StateFactory::knows(const std::string& name) const
{
    return find(name) != nullptr;
}

std::unique_ptr<GameState> StateFactory::create(const std::string& name, StateOwner* owner,
                                                const std::any& handOver) const
{
    const Entry* entry = find(name);
    return entry ? entry->creator(owner, handOver) : nullptr;
}

const StateFactory::Entry* StateFactory::find(const std::string& name) const
{
    for (const Entry& entry : entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}
