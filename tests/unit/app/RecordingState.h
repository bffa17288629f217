/*
 * Turns the calls made on a game state into text lines that a test can compare as a whole. The
 * overrides for steps, drawing and input format their arguments and pass one line to a shared
 * helper, which appends it to a vector the test owns. Lines from other writers to that vector keep
 * their place in the order of calls.
 */
#pragma once

#include "app/GameState.h"

#include <sstream>
#include <string>
#include <vector>

// A game state that writes down every call it gets, one line each.
class RecordingState : public GameState {
  public:
    // The log is held by reference, so the vector must outlive this state.
    explicit RecordingState(std::vector<std::string>& log, std::string label = "")
        : GameState(nullptr), log(log), label(std::move(label))
    {
    }

    void step() override { note("step"); }
    void draw(Drawer&, float) override { note("draw"); }
    void actionPressed(const std::string& action) override { note("pressed [" + action + "]"); }
    void actionReleased(const std::string& action) override { note("released [" + action + "]"); }
    void mouseButtonPressed(int button, int x, int y) override
    {
        note("mouseDown " + std::to_string(button) + " " + std::to_string(x) + " " +
             std::to_string(y));
    }
    void mouseButtonReleased(int button, int x, int y) override
    {
        note("mouseUp " + std::to_string(button) + " " + std::to_string(x) + " " +
             std::to_string(y));
    }
    void mouseMoved(int x, int y) override
    {
        note("mouseMoved " + std::to_string(x) + " " + std::to_string(y));
    }
    void mouseWheel(bool down) override { note(down ? "wheel down" : "wheel up"); }
    void joystickAxisMoved(const std::string& action, float magnitude, int joystick,
                           int direction) override
    {
        // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
        std::ostringstream line;
        line << "axis [" << action << "] " << magnitude << " joystick " << joystick << " dir "
             << direction;
        note(line.str());
    }
    void focusLost() override { note("focus lost"); }
    // Leaves no line in the log, unlike the other overrides.
    std::string name() override { return "Recording"; }

  protected:
    void note(const std::string& line)
    {
        // With the label "A" a step reads "A: step"; without one, just "step".
        log.push_back(label.empty() ? line : label + ": " + line);
    }

    std::vector<std::string>& log;
    std::string label;
};
