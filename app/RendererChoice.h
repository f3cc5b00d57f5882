// RendererChoice: which SDL renderer the desktop window draws with, as plain decisions on what
// the machine shows, so they hold without a display. Without a device node of a graphics card,
// OpenGL can only rasterize on the processor, which the window would detect and throw away
// after loading its libraries (tens of megabytes, kept for the run): such a machine goes
// straight to the software renderer on the window's surface. An accelerated renderer SDL gives
// is kept unless it is SDL's software one or OpenGL drawn by a rasterizer on the processor,
// which draws every frame whole at a high cost.
#pragma once
#include <functional>
#include <string_view>

namespace hl {

inline constexpr const char* kGraphicsDeviceNodes[] = {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"};

// Whether to ask SDL for an accelerated renderer at all, given which paths exist.
inline bool AsksForAcceleratedRenderer(const std::function<bool(const char*)>& exists) {
    for (const char* node : kGraphicsDeviceNodes)
        if (exists(node)) return true;
    return false;
}

// Whether the renderer SDL made is kept: its name, whether SDL flags it as software, and for
// an OpenGL one the driver's GL_RENDERER text (empty when unknown).
inline bool KeepsRenderer(std::string_view rendererName, bool softwareFlag, std::string_view glRenderer) {
    if (softwareFlag) return false;
    if (!rendererName.starts_with("opengl")) return true;
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(soft) != std::string_view::npos) return false;
    return true;
}

}  // namespace hl
