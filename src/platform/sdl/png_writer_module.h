#pragma once

struct SDL_Surface;

namespace pellavan {

// The module that writes PNG files, opened when the first one is written, and its one entry: 0 when the
// surface was written to the path, otherwise SDL's error is set.
inline constexpr const char* kPngWriterModule = "pellavan-png-writer.so";
inline constexpr const char* kSavePngEntry = "PellavanSavePng";
using SavePng = int (*)(SDL_Surface* surface, const char* path);

}  // namespace pellavan
