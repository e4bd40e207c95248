#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "media/graphics/device/graphics_devices.h"
#include "media/graphics/graphics_backend.h"
#include "support/test_game.h"

namespace pellavan::testing {

// A 24-bit surface of w x h whose pixel (x, y) is colour(x, y), 0x00RRGGBB; the caller frees it.
inline SDL_Surface* MakeRgbSurface(int w, int h, const std::function<uint32_t(int, int)>& colour) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colour(x, y);
            row[3 * x] = static_cast<uint8_t>(c >> 16);
            row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(c);
        }
    }
    return surface;
}

// Writes a 24-bit Windows bitmap of w x h whose pixel (x, y) is colour(x, y), 0x00RRGGBB.
inline void WriteBitmap(const std::string& path, int w, int h,
                        const std::function<uint32_t(int, int)>& colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface = MakeRgbSurface(w, h, colour);
    SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
}

inline void WriteSolidBitmap(const std::string& path, int w, int h, uint32_t colour) {
    WriteBitmap(path, w, h, [colour](int, int) { return colour; });
}

constexpr uint32_t kGrey = 0xC8C8C8;  // the designer's transparent colour
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

inline uint32_t Probe(GraphicsBackEnd& backEnd, int x, int y) {
    Frame frame;
    backEnd.CopyFrame(frame);
    return frame.At(x, y);
}

constexpr BackEndKind kAllKinds[] = {BackEndKind::DirectDraw, BackEndKind::Gdi, BackEndKind::Direct3D};

// A test game with back-ends made on demand.
struct BackEndGame {
    TestGame game;

    // A disk path below the game folder.
    std::string Path(const std::string& relative) const { return game.context.GamePath + "/" + relative; }

    std::unique_ptr<GraphicsBackEnd> SetUp(BackEndKind kind) {
        auto backEnd = CreateBackEnd(kind, game.context);
        EXPECT_TRUE(backEnd->SetUpGraphics()) << BackEndName(kind);
        return backEnd;
    }
};

}  // namespace pellavan::testing
