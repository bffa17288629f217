#pragma once

// Starts SDL_ttf once for the whole process and stops it at exit.
class TtfGuard {
  public:
    // Safe to call any number of times; only the first starts SDL_ttf.
    static void ensureStarted();
    static bool started();

  private:
    TtfGuard();
    ~TtfGuard();
    static TtfGuard& instance();
    bool ok = false;
};
