#pragma once

#include "app/GameState.h"
#include "app/StateFactory.h"

#include <memory>
#include <string>

// The one current game state. A switch destroys the old state completely
// before the new one is constructed, and takes effect inside the call: a
// state that switches must return at once without touching its members.
class StateHolder {
  public:
    StateHolder(StateFactory factory, StateOwner* owner);

    GameState* current() const { return state.get(); }
    void set(std::unique_ptr<GameState> newState) { state = std::move(newState); }
    // Unknown names change nothing. The new state is made with what the
    // current one handed over with its switch.
    void switchTo(const std::string& name);
    void clear() { state.reset(); }

  private:
    StateFactory factory;
    StateOwner* owner;
    std::unique_ptr<GameState> state;
};
