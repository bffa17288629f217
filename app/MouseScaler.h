#pragma once

#include <cstdint>

// Window pixels -> logical units over the whole window (the letterbox bars
// are not taken into account).
class MouseScaler {
  public:
    MouseScaler() = default;
    MouseScaler(int windowWidth, int windowHeight, std::int16_t logicalWidth,
                std::int16_t logicalHeight);

    // A window dimension of 0 (possible from the settings file) gives 0
    // instead of a division by zero.
    int x(int windowX) const;
    int y(int windowY) const;

  private:
    static int scale(int value, int window, std::int16_t logical);

    int windowWidth = 0;
    int windowHeight = 0;
    std::int16_t logicalWidth = 0;
    std::int16_t logicalHeight = 0;
};
