#pragma once

#include <any>
#include <string>
#include <utility>

class Drawer;
class StateOwner;

// One screen of the game. It advances by steps, one for every 15 ms of wall
// time, and is drawn apart from them: a pass of the main loop may run up to
// four steps, or none, before one picture. A state reaches its owner (the
// Application) only through quit() and switchState(); switchState destroys
// the caller before it returns. What a state hands the next one goes with the
// switch: the new state is made with it.
class GameState {
  public:
    explicit GameState(StateOwner* owner) : owner(owner) {}
    virtual ~GameState() = default;

    // Every movement, animation and delay counts these steps. Input of a
    // pass arrives before its first step.
    virtual void step() = 0;
    // The picture as the steps left it; moves nothing. `between` (0 up to 1)
    // is how far the clock has gone past the last step: what moves is drawn
    // that fraction of the way from its place a step before to its place
    // now, so motion stays even when the display's rate is not the steps'.
    // At 1 the picture is exactly the last step's.
    virtual void draw(Drawer& drawer, float between) = 0;
    virtual void actionPressed(const std::string& action) { (void)action; }
    virtual void actionReleased(const std::string& action) { (void)action; }
    virtual void mouseButtonPressed(int button, int x, int y) { (void)button, (void)x, (void)y; }
    virtual void mouseButtonReleased(int button, int x, int y) { (void)button, (void)x, (void)y; }
    virtual void mouseMoved(int x, int y) { (void)x, (void)y; }
    virtual void mouseWheel(bool down) { (void)down; }
    virtual void joystickAxisMoved(const std::string& action, float magnitude, int joystick,
                                   int direction)
    {
        (void)action, (void)magnitude, (void)joystick, (void)direction;
    }
    // The window lost the input focus; every held key has been released.
    virtual void focusLost() {}
    // Whether the screen stands paused, where some inputs mean something
    // else (a pad's Back quits). The screens with a pause answer it.
    virtual bool isPaused() const { return false; }
    virtual std::string name() = 0;

    // What this state gave switchState, taken once by the switch, which
    // destroys the state before it makes the next one.
    std::any takeHandOver() { return std::exchange(handOver, std::any()); }

  protected:
    void quit();
    // `handOver` reaches the maker of the named state (StateFactory).
    void switchState(const std::string& stateName, std::any handOver = std::any());

  private:
    StateOwner* owner;
    std::any handOver;
};
