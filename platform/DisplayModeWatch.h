#pragma once

#include <mutex>
#include <thread>

// Tells the game's window when the X server's screen changes size (another
// display mode, a monitor plugged in or out). The window layers pass nothing
// of that on, so a thread of its own, on a connection of its own, waits for
// the root window to change size and then sends the game's window an expose,
// which both window layers hand on as one: the game then reads the display's
// size again.
class DisplayModeWatch {
  public:
    DisplayModeWatch() = default;
    ~DisplayModeWatch();
    DisplayModeWatch(const DisplayModeWatch&) = delete;
    DisplayModeWatch& operator=(const DisplayModeWatch&) = delete;

    // Starts watching for the window the window layer draws into now. Does
    // nothing without a display.
    void start();
    // Ends the thread; call before the window layer shuts down.
    void stop();

    // Around a change of the window: nothing is sent while the old one goes
    // and the new one comes, and afterwards to the new one.
    void windowChanging();
    void windowChanged();

  private:
    void watch();
    void tell();

    void* display = nullptr;
    unsigned long root = 0;
    int width = 0;
    int height = 0;
    int wake[2] = {-1, -1};
    std::thread thread;
    // Held while an expose is sent: the window may not go meanwhile.
    std::mutex sending;
    unsigned long window = 0;
};
