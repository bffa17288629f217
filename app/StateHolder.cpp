#include "app/StateHolder.h"

#include "platform/TestLines.h"

StateHolder::StateHolder(StateFactory factory, StateOwner* owner)
    : factory(std::move(factory)), owner(owner)
{
}

void StateHolder::switchTo(const std::string& name)
{
    if (!factory.knows(name)) return;
    // The switch is the current state's: what it handed over outlives it.
    const std::any handOver = state ? state->takeHandOver() : std::any();
    state.reset();
    state = factory.create(name, owner, handOver);
    TestLines::tell("state " + name);
}
