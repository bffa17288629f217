#pragma once

#include "render/Drawer.h"

#include <cstdint>
#include <string>

// A short line in the screen's top-left corner telling what a key just
// changed ("Sound off"), shown over whatever the screen draws for a fixed
// number of frames, two seconds at the game's pace.
class CornerNotice {
  public:
    static constexpr std::int32_t shownFrames = 134; // 134 x 15 ms > 2 s

    // Replaces a line still shown.
    void show(const std::string& text);
    // Draws the line, if any, and counts the frame.
    void draw(Drawer& drawer);

    const std::string& text() const { return line; }
    std::int32_t framesLeft() const { return left; }

  private:
    std::string line;
    std::int32_t left = 0;
    Drawer::FontHandle font = 0;
    bool fontLoaded = false;
};
