/*
 * Maps a dialog font family to a font file through fontconfig and keeps the opened SDL_ttf fonts.
 * FindFontFile asks for the best match of the family at the wanted weight and upright slant. It
 * accepts the match only when it lists that family; otherwise it takes the sans-serif match.
 * FontCache::Get caches the file per lower-cased family and boldness, then the opened font per
 * path, pixel size and synthetic bold, so families that resolve to the same file share one
 * TTF_Font. SDL_ttf is set up in the constructor and shut down, with every cached font, in the
 * destructor.
 */
#include "platform/sdl/font_finder.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>

#include "platform/platform_warnings.h"
#include "platform/text_compare.h"

namespace pellavan {

namespace {

// Lets unique_ptr destroy fontconfig patterns, including the one FcFontMatch returns.
struct FcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

PatternPtr MatchFamily(const std::string& family, bool bold) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // The configuration and default substitutions fill in aliases and missing properties before
    // the match, as fontconfig expects for FcFontMatch.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // A failed match gives a null pointer, which FileOf turns into an empty FontFile.
    return PatternPtr(FcFontMatch(nullptr, pattern.get(), &result));
}

// fontconfig always answers with something; only a face that really is the family counts.
bool HasFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    // A match can carry several family names; any of them equal to the wanted one, ignoring case,
    // counts.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (EqualsIgnoreCase(reinterpret_cast<const char*>(name), family)) return true;
    }
    return false;
}

FontFile FileOf(FcPattern* match, bool bold) {
    FontFile file;
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch) return file;
    file.path = reinterpret_cast<const char*>(path);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // Bold is synthesised only when bold was asked for and the face found is lighter than
    // demibold. A face without a weight is taken as regular.
    file.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    return file;
}

}  // namespace

FontFile FindFontFile(const std::string& family, bool bold) {
    // The dialogs were drawn with the Windows core fonts; Liberation Sans has the same metrics as Arial.
    std::string wanted = family;
    if (EqualsIgnoreCase(family, "Arial")) {
        wanted = "Liberation Sans";
    } else if (EqualsIgnoreCase(family, "Arial Black")) {
        wanted = "Liberation Sans";
        bold = true;
    }
    PatternPtr match = MatchFamily(wanted, bold);
    if (match && HasFamily(match.get(), wanted)) return FileOf(match.get(), bold);
    PatternPtr fallback = MatchFamily("sans-serif", bold);
    return FileOf(fallback.get(), bold);
}

int PointsToPixels(int points) {
    // Rounds to the nearest pixel. For example, 10 points give (960 + 36) / 72 = 13 and 9 points
    // give 900 / 72 = 12.
    return (points * 96 + 36) / 72;
}

FontCache::FontCache() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) PlatformWarning(std::string("text cannot be drawn: ") + TTF_GetError());
}

FontCache::~FontCache() {
    for (auto& entry : fonts_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    // TTF_Quit is called only after a successful TTF_Init, so the reference count stays balanced.
    if (ttfReady_) TTF_Quit();
}

TTF_Font* FontCache::Get(const std::string& family, int pointSize, bool bold) {
    if (!ttfReady_) return nullptr;
    auto fileKey = std::make_pair(ToLower(family), bold);
    auto known = files_.find(fileKey);
    // A failed lookup is cached as well (empty path), so fontconfig is asked once per family and
    // boldness.
    if (known == files_.end()) known = files_.emplace(fileKey, FindFontFile(family, bold)).first;
    const FontFile& file = known->second;

    const int pixels = PointsToPixels(pointSize);
    auto fontKey = std::make_tuple(file.path, pixels, file.syntheticBold);
    auto open = fonts_.find(fontKey);
    if (open != fonts_.end()) return open->second;

    TTF_Font* font = nullptr;
    if (!file.path.empty() && pixels > 0) font = TTF_OpenFont(file.path.c_str(), pixels);
    if (font && file.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // The null font is cached below, so the same size is not retried. warned_ limits the warning
    // to one per family, whatever the size.
    if (!font && warned_.insert(ToLower(family)).second) {
        std::string why = file.path.empty() ? "no font file found" : file.path + ": " + TTF_GetError();
        PlatformWarning("text in \"" + family + "\" is not drawn (" + why + ")");
    }
    fonts_.emplace(fontKey, font);
    return font;
}

}  // namespace pellavan
