#pragma once

#include <string_view>

// The 81 characters a font atlas holds, in atlas order; space is last.
class FontCharacterSet {
  public:
    static constexpr int size = 81;
    static constexpr int spaceIndex = 80;
    static std::string_view characters();
    // Position in the set, or -1 for a byte outside it.
    static int indexOf(unsigned char character);
};
