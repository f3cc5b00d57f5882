// The desktop window's choice of renderer, on what a machine shows: its device nodes, and the
// renderer and OpenGL driver SDL gives.
#include "app/RendererChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hl {
namespace {

TEST(RendererChoice, AsksForAnAcceleratedRendererOnlyWithAGraphicsDeviceNode) {
    struct Case {
        std::set<std::string> present;
        bool accelerated;
    };
    const Case cases[] = {
        {{}, false},
        {{"/dev/null", "/dev/fb0", "/dev/dri-not"}, false},  // no card's node among them
        {{"/dev/dri"}, true},
        {{"/dev/nvidia0"}, true},
        {{"/dev/nvidiactl"}, true},
        {{"/dev/fb0", "/dev/dri", "/dev/nvidia0"}, true},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& p : c.present) shown += p + " ";
        SCOPED_TRACE(shown);
        EXPECT_EQ(AsksForAcceleratedRenderer([&](const char* node) { return c.present.contains(node); }), c.accelerated);
    }
}

TEST(RendererChoice, DropsSoftwareAndProcessorRasterizedRenderers) {
    struct Case {
        const char* renderer;
        bool softwareFlag;
        const char* glRenderer;
        bool kept;
    };
    const Case cases[] = {
        {"opengl", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
        {"opengl", false, "NVIDIA GeForce GTX 1060/PCIe/SSE2", true},
        {"opengl", false, "llvmpipe (LLVM 15.0.7, 256 bits)", false},
        {"opengles2", false, "softpipe", false},
        {"opengl", false, "Software Rasterizer", false},
        {"opengl", false, "SWR (LLVM 12.0.0, AVX2)", false},
        {"opengl", false, "", true},  // a driver that names nothing is given the benefit
        {"software", true, "", false},
        {"opengl", true, "Mesa Intel(R) UHD Graphics 620", false},
        {"direct3d11", false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " / " + c.glRenderer);
        EXPECT_EQ(KeepsRenderer(c.renderer, c.softwareFlag, c.glRenderer), c.kept);
    }
}

}  // namespace
}  // namespace hl
