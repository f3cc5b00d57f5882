// WindowSocket: the window system's connection of a window, which the frame wait sleeps on.
#pragma once

struct SDL_Window;

namespace hl {

// The socket the window's events arrive on (X11), or -1 when SDL's display gives none.
int WindowSocket(SDL_Window* window);

}  // namespace hl
