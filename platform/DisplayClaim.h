#pragma once

// Tells a second copy of the game on the same display from the first. The
// window layer's full screen takes the pointer and waits, with the screen
// black, for as long as another program holds it, so a second copy that went
// full screen would wait for the first to end. The first copy claims the
// display (an X selection, which the server gives up when the process ends,
// however it ends); a later one finds it claimed and opens a window instead.
class DisplayClaim {
  public:
    DisplayClaim() = default;
    ~DisplayClaim();
    DisplayClaim(const DisplayClaim&) = delete;
    DisplayClaim& operator=(const DisplayClaim&) = delete;

    // True when no other copy holds the display; this one then holds it
    // while it lives. Without a display there is nothing to share: true.
    bool claim();

  private:
    void* display = nullptr;
};
