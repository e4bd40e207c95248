/*
 * Checks IsSoftwareRasterizer against renderer names. Rasterisers that run on the CPU count as
 * software; hardware driver names do not, even when they mention LLVM. An empty name is not
 * software.
 */
#include "platform/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace pellavan {
namespace {

TEST(RendererChoice, OnlyRasterisersThatRunOnTheCpuCountAsSoftware) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace pellavan
