#pragma once

#include <optional>
#include <vector>

// The keys the X server has down right now, as the window layer's key
// symbols. The window layer learns of a key only from its own window's
// events, so a release that happened while its window was being made again,
// or before the new one had the focus, never reaches it; the server knows.
class ServerKeys {
  public:
    // Every key down, once each (left and right Alt are two keys); nothing
    // when the server cannot be asked.
    static std::optional<std::vector<int>> down();

    // The window layer's key symbol for an X key symbol of a key's first
    // level, 0 for one it has none for.
    static int keyFor(unsigned long keySymbol);
};
