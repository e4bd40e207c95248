/*
 * Exercises how each graphics back end turns bitmap files into pictures: failed and refused loads,
 * colour conversion, the global picture list read from a text file, object pictures that may share
 * a global picture, reloading, and copying part of a picture into a BitmapObject. Each test writes
 * its files into the test game's folder through BackEndGame, then sets up one back end or each of
 * kAllKinds. It checks results together with what TakeLog and TakeOutput return. TakeLog is called
 * right after each step so that a check sees only the messages of its own load. Paths are built
 * Windows-style, with backslashes under GamePath.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "media/graphics/bitmap_fixtures.h"
#include "media/graphics/bitmap_object.h"
#include "media/graphics/device/graphics_devices.h"
#include "media/graphics/device/sdl_bitmap.h"
#include "media/graphics/picture_reference.h"
#include "shell/progress_window.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kGrey;
using testing::kRed;
using testing::Probe;
using testing::WriteBitmap;
using testing::WriteSolidBitmap;

using Game = testing::BackEndGame;
using testing::kAllKinds;

TEST(PictureLoading, MissingOrBrokenBitmapsGiveNoPictureAndNameTheFileOnStandardError) {
    Game g;
    g.game.folder.Write("Info/notabitmap.bmp", "this is text, not a bitmap");
    WriteSolidBitmap(g.Path("Info/whole.bmp"), 40, 40, kRed);
    const std::string whole = g.game.folder.Read("Info/whole.bmp");
    // Cutting the valid file gives a real header whose pixel data ends early (200 bytes kept), or
    // a file shorter than the 14-byte BMP file header (10 bytes kept).
    g.game.folder.Write("Info/truncated.bmp", whole.substr(0, 200));
    g.game.folder.Write("Info/headeronly.bmp", whole.substr(0, 10));
    for (BackEndKind kind : kAllKinds) {
        auto backEnd = g.SetUp(kind);
        for (const char* name : {"missing.bmp", "notabitmap.bmp", "truncated.bmp", "headeronly.bmp"}) {
            // The path is built the way the game names files, and the warning must quote it
            // exactly as given.
            const std::string path = g.game.context.GamePath + "\\Info\\" + name;
            auto picture = backEnd->LoadPicture(path);
            const std::string errors = g.game.TakeLog();
            EXPECT_FALSE(picture) << BackEndName(kind) << " " << name;
            EXPECT_NE(errors.find(path), std::string::npos) << BackEndName(kind) << " " << errors;
        }
        // Load failures only go to the log; none of the four may raise a message box.
        EXPECT_EQ(g.game.TakeOutput(), "") << "no message box for a picture file";
        // The file was written as Info/whole.bmp, so this differently cased path only loads if
        // lookup ignores case.
        EXPECT_TRUE(backEnd->LoadPicture(g.game.context.GamePath + "\\INFO\\Whole.BMP"))
            << "paths ignore case";
    }
}

// The bitmap `whole` with its 32-bit little-endian field at `offset` set to `value`.
std::string Patched(std::string whole, size_t offset, uint32_t value) {
    // Writes the lowest byte first; for example, value 360 (0x168) at offset 18 becomes the bytes
    // 0x68, 0x01, 0, 0.
    for (int i = 0; i < 4; ++i) whole[offset + i] = static_cast<char>(value >> (8 * i));
    return whole;
}

TEST(PictureLoading, HeadersClaimingMorePixelsThanTheFileOrAPictureHoldsAreRefusedBeforeDecoding) {
    Game g;
    WriteSolidBitmap(g.Path("whole.bmp"), 40, 40, kRed);
    const std::string whole = g.game.folder.Read("whole.bmp");
    // Each case patches the valid 40 x 40 file at standard BMP header offsets: 18 width, 22
    // height, 28 bits per pixel and 30 compression. reason is the phrase its warning must contain.
    // long.bmp claims 360 x 4000 pixels against the file's 4854 bytes, flat.bmp sets height 0,
    // depth.bmp sets 7 bits per pixel, and rle.bmp sets compression 1 with 30000 x 30000 pixels.
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"tall.bmp", Patched(Patched(whole, 18, 360), 22, 6727711), "more than a picture may have"},
        {"long.bmp", Patched(Patched(whole, 18, 360), 22, 4000), "more than its 4854 bytes hold"},
        {"wide.bmp", Patched(whole, 18, 0x7FFFFFFF), "more than a picture may have"},
        {"rle.bmp", Patched(Patched(Patched(whole, 18, 30000), 22, 30000), 30, 1),
         "more than a picture may have"},
        {"flat.bmp", Patched(whole, 22, 0), "claims 40 x 0 pixels"},
        {"depth.bmp", Patched(whole, 28, 7), "claims 7 bits per pixel"},
    };
    for (const auto& c : cases) g.game.folder.Write(c.name, c.content);
    for (BackEndKind kind : kAllKinds) {
        auto backEnd = g.SetUp(kind);
        g.game.TakeLog();  // what setting up said (Direct3D misses its particle textures here)
        for (const auto& c : cases) {
            EXPECT_FALSE(backEnd->LoadPicture(g.Path(c.name))) << c.name;
            const std::string errors = g.game.TakeLog();
            // rfind with start position 0 can only match at the beginning, so this checks that the
            // warning starts with the program name, the path and the shared phrase.
            EXPECT_EQ(errors.rfind(
                          "pellavan: " + g.Path(c.name) + ": cannot load the picture: the bitmap claims", 0),
                      0u)
                << errors;
            // Exactly one newline means the refusal is logged once, with no second warning from
            // any later decoding attempt.
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "one warning";
            EXPECT_NE(errors.find(c.reason), std::string::npos) << BackEndName(kind) << " " << errors;
        }
    }
}

// A 4 x 2 image with one colour per column is saved both as a paletted and as a 32-bit alpha
// bitmap. GDI and Direct3D must read back the plain 0xRRGGBB value, so neither the palette indices
// nor the 0x40 alpha may show in the colours.
TEST(PictureLoading, PalettedAndAlphaBitmapsGiveTheirPlainColours) {
    Game g;
    const uint32_t colours[] = {kRed, kGrey, kBlue, kGreen};
    for (uint32_t format : {SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_ARGB8888}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 0, format);
        ASSERT_TRUE(surface);
        if (surface->format->palette) {
            SDL_Color palette[4];
            for (int i = 0; i < 4; ++i)
                palette[i] = {Uint8(colours[i] >> 16), Uint8(colours[i] >> 8), Uint8(colours[i]), 255};
            SDL_SetPaletteColors(surface->format->palette, palette, 0, 4);
        }
        for (int i = 0; i < 4; ++i) {
            const Uint32 pixel =
                SDL_MapRGBA(surface->format, Uint8(colours[i] >> 16), Uint8(colours[i] >> 8),
                            Uint8(colours[i]), 0x40);  // mostly see-through where alpha counts
            SDL_Rect column{i, 0, 1, 2};
            SDL_FillRect(surface, &column, pixel);
        }
        SDL_SaveBMP(surface, g.Path("p.bmp").c_str());
        SDL_FreeSurface(surface);
        for (BackEndKind kind : {BackEndKind::Gdi, BackEndKind::Direct3D}) {
            auto backEnd = g.SetUp(kind);
            auto picture = backEnd->LoadPicture(g.Path("p.bmp"));
            ASSERT_TRUE(picture) << SDL_GetPixelFormatName(format);
            // Row 1 is checked, so the bitmap's bottom-up row order must also come out right.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(backEnd->ReadPictureColours(*picture).At(i, 1), colours[i])
                    << SDL_GetPixelFormatName(format);
        }
    }
}

TEST(PictureLoading, ABitmapReadStraightIntoASurfaceHasTheColoursOfItsFrame) {
    Game g;
    // Gives each pixel its own colour; for example, (0, 0) is 0x10305 and (1, 1) is 0x2060A +
    // 0x70B00 = 0x9110A.
    const auto colour = [](int x, int y) {
        return static_cast<uint32_t>(0x10305u * static_cast<uint32_t>(x + 1) +
                                     0x70b00u * static_cast<uint32_t>(y));
    };
    WriteBitmap(g.Path("plain.bmp"), 5, 3, colour);
    // Padded rows, read in several bands.
    WriteBitmap(g.Path("tall.bmp"), 7, 6000, colour);
    SDL_Surface* paletted = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 0, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(paletted);
    const SDL_Color palette[] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    SDL_SetPaletteColors(paletted->format->palette, palette, 0, 2);
    // Sets pixel (1, 0) to palette index 1, which is blue.
    static_cast<uint8_t*>(paletted->pixels)[1] = 1;
    SDL_SaveBMP(paletted, g.Path("paletted.bmp").c_str());
    SDL_FreeSurface(paletted);
    for (const char* name : {"plain.bmp", "tall.bmp", "paletted.bmp"}) {
        const auto bitmap = LoadBitmapFile(g.game.context, g.Path(name));
        SurfacePtr surface = LoadBitmapSurface(g.game.context, g.Path(name));
        ASSERT_TRUE(bitmap && surface) << name;
        // The surface comes back as XRGB8888 whatever the file's format, including the paletted
        // file.
        EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_XRGB8888);
        Frame read;
        SurfaceToFrame(surface.get(), read);
        EXPECT_EQ(read.width, bitmap->pixels.width) << name;
        // The surface, copied into a Frame, must hold exactly the pixels that LoadBitmapFile
        // decoded.
        EXPECT_EQ(read.pixels, bitmap->pixels.pixels) << name;
    }
    EXPECT_FALSE(LoadBitmapSurface(g.game.context, g.Path("missing.bmp"), true));
}

TEST(PictureLoading, GlobalPicturesFileFillsTheRegistry) {
    for (BackEndKind kind : kAllKinds) {
        Game g;
        WriteSolidBitmap(g.Path("Info/GlobalReferences/art/star.bmp"), 12, 8, kRed);
        WriteSolidBitmap(g.Path("Info/moon.bmp"), 6, 4, kBlue);
        // Each entry takes three lines: a name, a path and a third line. <GlobalDirectory> stands
        // for \Info\GlobalReferences, as the stored star path shows. STAR repeats star in another
        // case, ghost names an absent file, and cut ends after its path line.
        g.game.folder.Write("Info/globalpictures.txt",
                            "star\r\n<GlobalDirectory>\\art\\star.bmp\r\nunused\r\n"
                            "moon\r\n\\Info\\moon.bmp\r\nunused\r\n"
                            "STAR\r\n\\Info\\moon.bmp\r\nunused\r\n"
                            "ghost\r\n\\Info\\ghost.bmp\r\nunused\r\n"
                            "cut\r\n\\Info\\moon.bmp\r\n");
        g.game.folder.Write("Info/TimeToLoad.txt", "10\r\n20\r\n30\r\n40\r\n");
        {
            auto backEnd = g.SetUp(kind);
            GlobalPictureList list;
            // The progress window is installed before loading so that the ticks the load registers
            // can be counted.
            g.game.context.ProgressBar = std::make_unique<ProgressWindow>(g.game.context);
            LoadGlobalPictures(g.game.context, backEnd.get(), list);
            const std::string errors = g.game.TakeLog();
            // What remains is star, moon and ghost.
            ASSERT_EQ(list.Count(), 3u)
                << BackEndName(kind) << ": the duplicate and the cut entry are dropped";
            EXPECT_NE(errors.find("already registered"), std::string::npos);
            EXPECT_NE(errors.find("ends inside"), std::string::npos);
            // Find ignores case: "Star" finds the entry registered as "star".
            const auto star = *list.Find("Star");
            EXPECT_EQ(star->m_strName, "star");
            EXPECT_EQ(star->m_strObjectPicture, "\\Info\\GlobalReferences\\art\\star.bmp");
            ASSERT_TRUE(star->m_ptrPicture);
            EXPECT_EQ(star->m_ptrPicture->Width(), 12);
            const bool quads = kind == BackEndKind::Direct3D;
            // The four complete entries (star, moon, STAR and ghost) give four ticks under
            // Direct3D; the other back ends register none.
            EXPECT_EQ(g.game.context.ProgressBar->TicksRegistered(), quads ? 4 : 0)
                << "one tick per whole entry";
            // Only Direct3D records the picture's size in the entry; the others leave 0.
            EXPECT_EQ(star->m_nWidth, quads ? 12 : 0) << BackEndName(kind);
            EXPECT_EQ(star->m_nHeight, quads ? 8 : 0) << BackEndName(kind);
            EXPECT_FALSE((*list.Find("ghost"))->m_ptrPicture)
                << "a missing file leaves the entry without a picture";
        }
        EXPECT_EQ(g.game.TakeOutput(), "");

        // With the list file removed, the failure is shown in a message box naming the full path.
        // No back end is passed for this call.
        std::filesystem::remove(g.Path("Info/globalpictures.txt"));
        GlobalPictureList none;
        LoadGlobalPictures(g.game.context, nullptr, none);
        EXPECT_EQ(g.game.TakeOutput(), "messagebox: Pellavan | File " + g.game.context.GamePath +
                                           "\\Info\\globalpictures.txt not found\n");
    }
}

TEST(PictureLoading, ObjectPicturesFollowTheRulesOfEachBackEnd) {
    Game g;
    WriteBitmap(g.Path("Info/own.bmp"), 4, 2, [](int x, int) { return x < 2 ? kRed : kGrey; });
    WriteSolidBitmap(g.Path("Info/shared.bmp"), 5, 3, kGreen);
    g.game.folder.Write("Info/globalpictures.txt", "bigstar\r\n\\Info\\shared.bmp\r\nx\r\n");
    struct Expected {
        BackEndKind kind;
        bool ownReadable;
        int16_t ownWidth;
        const char* sharedName;  // PictureName after taking the shared picture "globalpicture_bigstar"
    };
    // DirectDraw leaves own pixels unreadable. GDI reads them but records no width. Direct3D
    // records the width and keeps the global name as the shared picture's name.
    for (const Expected& e : {Expected{BackEndKind::DirectDraw, false, 0, "\\Info\\shared.bmp"},
                              Expected{BackEndKind::Gdi, true, 0, "\\Info\\shared.bmp"},
                              Expected{BackEndKind::Direct3D, true, 4, "globalpicture_bigstar"}}) {
        const char* name = BackEndName(e.kind);
        auto backEnd = g.SetUp(e.kind);
        GlobalPictureList globals;
        LoadGlobalPictures(g.game.context, backEnd.get(), globals);

        ObjectPicture own = LoadObjectPicture(g.game.context, backEnd.get(), &globals, "\\Info\\own.bmp");
        ASSERT_TRUE(own.picture) << name;
        EXPECT_EQ(own.pixelsReadable, e.ownReadable) << name;
        EXPECT_EQ(own.width, e.ownWidth) << name;
        // Grey is the see-through colour of Direct3D only (GDI's is black); DirectDraw reads no pixels.
        EXPECT_FALSE(own.SeeThroughAt(0, 0)) << name;
        // Pixel (3, 1) is grey, so only Direct3D treats it as see-through.
        EXPECT_EQ(own.SeeThroughAt(3, 1), e.kind == BackEndKind::Direct3D) << name;
        EXPECT_FALSE(own.SeeThroughAt(4, 0)) << name << ": outside the picture";

        // The globalpicture_ prefix names an entry of the global list, and the name is matched
        // without regard to case, so both loads return the entry's own picture.
        ObjectPicture first =
            LoadObjectPicture(g.game.context, backEnd.get(), &globals, "globalpicture_bigstar");
        ObjectPicture second =
            LoadObjectPicture(g.game.context, backEnd.get(), &globals, "GLOBALPICTURE_BIGSTAR");
        ASSERT_TRUE(first.picture) << name;
        EXPECT_EQ(first.picture, second.picture) << name << ": one shared picture";
        EXPECT_EQ(first.picture, (*globals.Find("bigstar"))->m_ptrPicture) << name;
        EXPECT_FALSE(first.pixelsReadable) << name;
        EXPECT_FALSE(first.SeeThroughAt(1, 1)) << name;
        EXPECT_EQ(first.pictureName, e.sharedName) << name;
        // Only Direct3D copies the shared picture's width of 5.
        EXPECT_EQ(first.width, e.kind == BackEndKind::Direct3D ? 5 : 0) << name;

        // An unknown global name, and a name that is neither a global name nor an existing file,
        // both give no picture.
        EXPECT_FALSE(
            LoadObjectPicture(g.game.context, backEnd.get(), &globals, "globalpicture_nosuch").picture)
            << name;
        EXPECT_FALSE(LoadObjectPicture(g.game.context, backEnd.get(), &globals, "nothing").picture) << name;
    }
}

TEST(PictureLoading, ReloadingOneObjectsSharedPictureChangesWhatBothShow) {
    Game g;
    WriteSolidBitmap(g.Path("Info/shared.bmp"), 8, 8, kGreen);
    g.game.folder.Write("Info/globalpictures.txt", "lamp\r\n\\Info\\shared.bmp\r\nx\r\n");
    auto backEnd = g.SetUp(BackEndKind::DirectDraw);
    GlobalPictureList globals;
    LoadGlobalPictures(g.game.context, backEnd.get(), globals);
    ObjectPicture a = LoadObjectPicture(g.game.context, backEnd.get(), &globals, "globalpicture_lamp");
    ObjectPicture b = LoadObjectPicture(g.game.context, backEnd.get(), &globals, "globalpicture_lamp");
    ASSERT_TRUE(a.picture && a.picture == b.picture);

    WriteSolidBitmap(g.Path("Info/shared.bmp"), 8, 8, kBlue);
    // At the same size, the reload writes the new file into the shared surface, so b, which was
    // not reloaded, now shows blue.
    ReloadObjectPicture(g.game.context, backEnd.get(), a);
    EXPECT_EQ(a.picture, b.picture);
    backEnd->DrawFrameRect(*b.picture, 0, 0, 8, 8, 0, 0);
    // Probes the centre of the 8 x 8 area just drawn from b.
    EXPECT_EQ(Probe(*backEnd, 4, 4), kBlue);

    // A file that now has another size cannot go into the shared surface: the object gets one of its own.
    WriteSolidBitmap(g.Path("Info/shared.bmp"), 4, 4, kRed);
    ReloadObjectPicture(g.game.context, backEnd.get(), a);
    ASSERT_TRUE(a.picture);
    EXPECT_NE(a.picture, b.picture);
    // a's new picture takes the 4 x 4 size of the new file.
    EXPECT_EQ(a.picture->Width(), 4);
}

TEST(PictureLoading, BitmapObjectCopiesOneFrameAndReadsReferences) {
    Game g;
    // A 20 x 10 sheet: columns 0 to 9 are red and columns 10 to 19 are blue.
    WriteBitmap(g.Path("sheet.bmp"), 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
    auto backEnd = g.SetUp(BackEndKind::Gdi);
    auto sheet = backEnd->LoadPicture(g.Path("sheet.bmp"));
    ASSERT_TRUE(sheet);
    BitmapObject bitmap;
    bitmap.GenerateBitmap(backEnd->ReadPictureColours(*sheet), 8, 12, 15,
                          0);  // 5 columns and 10 rows lie in the picture
    EXPECT_EQ(bitmap.width(), 8);
    EXPECT_EQ(bitmap.height(), 12);
    // The frame starts at column 15, inside the blue half. Its colour reads back byte-swapped, in
    // the 0x00BBGGRR order of a Windows COLORREF.
    EXPECT_EQ(bitmap.GetPixelRGB(0, 0), 0xFF0000u) << "blue as a colour reference";
    EXPECT_EQ(bitmap.GetPixelRGB(4, 9), 0xFF0000u);
    EXPECT_EQ(bitmap.GetPixelRGB(5, 0), 0u) << "beyond the picture stays black";
    EXPECT_EQ(bitmap.GetPixelRGB(0, 11), 0u);
    // x = 8 lies outside the 8-wide object, so it gives kUnreadablePixel rather than black.
    EXPECT_EQ(bitmap.GetPixelRGB(8, 0), kUnreadablePixel);
    EXPECT_EQ(bitmap.GetRed(0, 0) + bitmap.GetGreen(0, 0) + bitmap.GetBlue(0, 0), 0);

    BitmapObject huge;
    // The requested width is kept even when the pixels cannot be made; reads then give
    // kUnreadablePixel.
    huge.GenerateBitmap(backEnd->ReadPictureColours(*sheet), 32767, 32767, 0, 0);
    EXPECT_EQ(huge.width(), 32767);
    EXPECT_EQ(huge.GetPixelRGB(0, 0), kUnreadablePixel) << "too large to make";
}

}  // namespace
}  // namespace pellavan
