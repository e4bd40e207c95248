#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "media/graphics/bitmap_fixtures.h"
#include "media/graphics/photo_fixtures.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

constexpr uint32_t kKey = 0xC8C8C8;  // the see-through colour the wizard writes outside the face
constexpr uint32_t kRed = 0xE02020, kGreen = 0x20C020;

// Close enough for a colour that went through JPEG compression.
bool RoughlyNear(uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 48)
            return false;
    return true;
}

// A picture file read back with SDL, 0x00RRGGBB per pixel.
Frame ReadPicture(const std::string& path) {
    return testing::DecodedBySdl(SDL_RWFromFile(path.c_str(), "rb"));
}

// A parent walks every window before the game: the options, the wizard's four stages with a phone photo
// stored on its side, then play with the age question. The face is cut from the upright photo, the two
// pictures are written, and the game shows them as the person cursor.
TEST(PhotoWizardRun, APhonePhotoBecomesTheDoctorTheGameShows) {
    testing::TempFolder game, work;
    game.CopyDemoGame();
    // Stored 80 x 60 with orientation 6, it stands 60 x 80 upright: red above y = 40, green below. Without
    // the turn the outlined box would take green from the stored picture's right part.
    const std::string jpeg = testing::MakeJpeg(80, 60, [](int x, int) { return x < 40 ? kRed : kGreen; });
    work.Write("phone photo.jpg", testing::WithExifOrientation(jpeg, 6));
    const std::string photo = work.Path() + "/phone photo.jpg";
    const int header = 131;
    std::string outline;
    for (auto [x, y] : {std::pair{10, 10}, {50, 10}, {50, 30}, {10, 30}})
        outline +=
            "uiclick frmPartitionPicture " + std::to_string(x) + " " + std::to_string(y + header) + "\n";
    work.Write("script.txt",
               "ui PellavanPrompt options\n"
               "ui frmOptionsMenu optOff\n"
               "ui frmOptionsMenu ok\n"
               "ui PellavanPrompt photo\n"
               "ui frmSelectPicture browse " +
                   photo +
                   "\n"
                   "dump\n"
                   "ui frmSelectPicture next\n" +
                   outline +
                   "dump\n"
                   "ui frmPartitionPicture next\n"
                   "ui frmEditDoctorCursor right\n"
                   "ui frmEditDoctorCursor right\n"
                   "ui frmEditDoctorCursor down\n"
                   "dump\n"
                   "ui frmEditDoctorCursor next\n"
                   "ui frmDone done\n"
                   "dump\n"
                   "ui PellavanPrompt play\n"
                   "ui frmDifficultyMenu optMedium\n"
                   "ui frmDifficultyMenu ok\n"
                   "wait 500\n"
                   "dump\n"
                   "move 400 300\n"
                   "wait 100\n"
                   "shot " +
                   work.Path() +
                   "/game.bmp\n"
                   "send exitgame\n");
    const std::string command = std::string(PELLAVAN_BINARY) + " --headless --seed 1 --game-dir " +
                                game.Path() + " --script " + work.Path() + "/script.txt >" + work.Path() +
                                "/out.txt 2>" + work.Path() + "/err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << work.Read("err.txt");
    const std::string out = work.Read("out.txt");
    EXPECT_EQ(work.Read("err.txt"), "");
    EXPECT_EQ(out.find("messagebox:"), std::string::npos) << out;

    for (const char* line :
         {"frmSelectPicture visible=1 enabled=1 photo=",
          "frmPartitionPicture visible=1 enabled=1 points=4 scroll=0,0\n",
          "frmEditDoctorCursor visible=1 enabled=1 face=2,1\n", "PellavanPrompt visible=1 enabled=1\n",
          "settings difficulty=Normal personalize=1"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find("photo=" + photo + "\n"), std::string::npos) << out;

    // The face: the red box of the upright photo squeezed to 32 x 32, the see-through colour outside it.
    const Frame face = ReadPicture(game.Path() + "/Info/GlobalReferences/images/person/face.bmp");
    ASSERT_EQ(face.width, 32);
    ASSERT_EQ(face.height, 32);
    int red = 0;
    for (uint32_t pixel : face.pixels) {
        ASSERT_TRUE(pixel == kKey || RoughlyNear(pixel, kRed)) << std::hex << pixel;
        red += pixel != kKey;
    }
    EXPECT_GT(red, 32 * 32 * 3 / 4);

    // The doctor: the suit from 32 pixels down, the face over it moved by the arrows.
    const Frame doctor = ReadPicture(game.Path() + "/Info/GlobalReferences/images/person/doctor.bmp");
    const Frame suit = ReadPicture(game.Path() + "/Info/GlobalReferences/images/person/doctorsuit.bmp");
    ASSERT_EQ(doctor.width, 64);
    ASSERT_EQ(doctor.height, 128);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (face.At(x, y) != kKey) {
                ASSERT_EQ(doctor.At(16 + 2 + x, 1 + y), face.At(x, y)) << x << "," << y;
            }
    for (int y = 33; y < 128; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(doctor.At(x, y), suit.At(x, y - 32)) << x << "," << y;

    // In the game the person cursor shows that doctor beside the pointer, pixel for pixel.
    const Frame shown = ReadPicture(work.Path() + "/game.bmp");
    ASSERT_EQ(shown.width, 800);
    int facePixels = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (doctor.At(x, y) == kKey) continue;
            ASSERT_EQ(shown.At(400 - 82 + x, 300 - 50 + y), doctor.At(x, y)) << x << "," << y;
            facePixels += y < 33;
        }
    }
    EXPECT_GT(facePixels, 300);
    EXPECT_EQ(game.Read("personalize.txt"), "On\r\n");
}

}  // namespace
}  // namespace pellavan
