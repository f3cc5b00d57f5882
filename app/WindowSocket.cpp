// The window's X11 connection. Xlib's macros (None, True, Status) stay in this file: it is kept
// out of the unity batch.
#include "app/WindowSocket.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace hl {

int WindowSocket(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

}  // namespace hl
