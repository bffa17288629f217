#pragma once

#include "render/Drawer.h"

#include <cstdint>
#include <string>

// A short line in the screen's top-left corner telling what a key just
// changed ("Sound off"), shown over whatever the screen draws for a fixed
// number of steps, over two seconds.
class CornerNotice {
  public:
    // Drawn until the 135th step after the key: at least 134 x 15 ms, over
    // two seconds, whenever between two steps the key came.
    static constexpr std::int32_t shownSteps = 135;

    // Replaces a line still shown.
    void show(const std::string& text);
    // Counts the step.
    void step();
    // Draws the line, if any.
    void draw(Drawer& drawer);

    const std::string& text() const { return line; }
    std::int32_t stepsLeft() const { return left; }

  private:
    std::string line;
    std::int32_t left = 0;
    Drawer::FontHandle font = 0;
    bool fontLoaded = false;
};
