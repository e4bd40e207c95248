#pragma once
#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace pellavan {

// A font file on this machine for a family name of the game's dialogs.
struct FontFile {
    std::string path;            // empty when the machine has no usable font at all
    bool syntheticBold = false;  // bold was asked for but the file found is a regular face
};

// Resolves a family the way the dialogs name it ("Arial", "Arial Black") to a file, through fontconfig.
// A family the machine lacks falls back to the default sans-serif face.
FontFile FindFontFile(const std::string& family, bool bold);

// Windows points are at 96 dpi: the pixel size of a font of `points`.
int PointsToPixels(int points);

// Opened fonts, kept per (file, size) for the life of the cache. Owns one reference of SDL_ttf.
class FontCache {
  public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font, or null (after one platform warning) when it cannot be opened.
    TTF_Font* Get(const std::string& family, int pointSize, bool bold);

  private:
    bool ttfReady_ = false;
    std::map<std::pair<std::string, bool>, FontFile> files_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
    std::set<std::string> warned_;
};

}  // namespace pellavan
