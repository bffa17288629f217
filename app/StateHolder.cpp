#include "app/StateHolder.h"

#include "platform/TestLines.h"

StateHolder::StateHolder(StateFactory factory, StateOwner* owner)
    : factory(std::move(factory)), owner(owner)
{
}

void StateHolder::switchTo(const std::string& name)
{
    if (!factory.knows(name)) return;
    state.reset();
    state = factory.create(name, owner);
    TestLines::tell("state " + name);
}
