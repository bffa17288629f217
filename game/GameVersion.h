#pragma once

// The game's version, as the build and the package name it ("1.0.0").
class GameVersion {
  public:
    static const char* text();
};
