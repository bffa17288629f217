#pragma once

// Xlib's own handlers end the process with status 1 when the game's window is
// destroyed from outside or the X server goes away. These replace them (the
// window layer chains to whatever is installed before it starts):
// - a request on a window that no longer exists marks the window as lost, so
//   the main loop can end normally;
// - other protocol errors are printed and the game goes on;
// - a lost connection prints a line and ends the process with status 0 at
//   once, since nothing can be shut down properly without the display.
void installDisplayErrorHandlers();

// True once a request failed because the game's window is gone.
bool displayWindowLost();
