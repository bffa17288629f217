#pragma once

#include <string>

// What a game state may ask of its owner, the Application: to end the game or
// to hand over to another state. The states know only this, not the
// Application itself.
class StateOwner {
  public:
    virtual void quit() = 0;
    // Destroys the current state and makes the named one; unknown names change
    // nothing.
    virtual void setState(const std::string& name) = 0;

  protected:
    ~StateOwner() = default;
};
