#pragma once

// Size in pixels of the X server's default screen (the whole screen, which is
// what a full-screen video mode can cover).
struct DisplaySize {
    int width;
    int height;

    bool operator==(const DisplaySize&) const = default;
};

// Without a reachable display the answer is 1024 x 768: a size that most
// screens can show, and the game cannot open a window without a display anyway.
DisplaySize primaryDisplaySize();

constexpr DisplaySize fallbackDisplaySize{1024, 768};
