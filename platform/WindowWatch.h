#pragma once

// Notices the game's window being destroyed by another client, which the
// window layer reports neither as a quit nor reliably as an error (the
// software renderer may go on drawing into the vanished window for seconds).
class WindowWatch {
  public:
    // Remembers the window layer's top-level window; call once it is open.
    void start();
    // One round trip to the X server: false once the window no longer exists.
    bool windowExists() const;
    // Whether the window the game draws into starts at the screen's top-left
    // corner, as a full-screen window must; true when it cannot be told.
    bool atScreenOrigin() const;

  private:
    void* display = nullptr;
    unsigned long window = 0;
    unsigned long drawnWindow = 0;
};
