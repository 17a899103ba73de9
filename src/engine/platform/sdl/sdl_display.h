#pragma once
// What the SDL platform asks of the display: that it shows windows, that losing it ends the process at
// once instead of in a teardown that waits on a dead connection, and whether anyone but the game places
// its windows.

struct SDL_Rect;
struct SDL_Window;

// Whether SDL's video driver of this name puts windows on a screen someone can see (x11, wayland,
// kmsdrm, ...); the off-screen and dummy drivers do not.
bool VideoDriverShowsWindows(const char* driver);

// With the X11 driver: a lost connection to the X server (or a request it refuses where nobody expects
// it) prints one line on stderr and ends the process with exit code 1 on the spot, running no exit
// handlers or static destructors (they would call into SDL and OpenGL over the dead connection and wait
// forever).
void EndProcessOnDisplayLoss();

// With the Wayland driver: remembers the compositor connection of the window's display, so that
// EndProcessIfDisplayLost can look at it. SDL itself takes a closed connection for a quit request.
void WatchDisplayOf(SDL_Window* window);
// Called after each fill of SDL's event queue and before each swap: a Wayland connection that broke
// (the compositor went away, or ended it over a protocol error) prints the same line as a lost X display
// and ends the process with exit code 1 at once.
void EndProcessIfDisplayLost();

// Whether a window manager places and sizes the windows on this window's display (SDL asks it to make
// a window full screen, for one). False only on an X display that no window manager runs (a kiosk, a bare
// session).
bool WindowManagerPlacesWindows(SDL_Window* window);
// Moves and sizes the window on an X display itself, for when no window manager would.
void PlaceUnmanagedWindow(SDL_Window* window, const SDL_Rect& area);
