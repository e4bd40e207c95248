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

// What SDL decodes from a bitmap file's bytes (the RW is taken and closed), as 0x00RRGGBB per pixel; an
// empty frame after a failure.
inline Frame DecodedBySdl(SDL_RWops* bytes) {
    SDL_Surface* raw = SDL_LoadBMP_RW(bytes, 1);
    EXPECT_TRUE(raw) << SDL_GetError();
    if (!raw) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(raw);
    Frame frame(rgb->w, rgb->h);
    for (int y = 0; y < rgb->h; ++y)
        for (int x = 0; x < rgb->w; ++x)
            frame.pixels[static_cast<size_t>(y) * rgb->w + x] =
                static_cast<const uint32_t*>(rgb->pixels)[static_cast<size_t>(y) * rgb->pitch / 4 + x] &
                0xFFFFFF;
    SDL_FreeSurface(rgb);
    return frame;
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
