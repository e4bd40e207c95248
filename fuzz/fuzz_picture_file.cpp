#include "fuzz_game.h"
#include "media/graphics/device/sdl_bitmap.h"

// A picture file: its header is judged against the file, then it is decoded into the plain copy. No crash,
// and no more memory asked for than the file can fill or a picture may have.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({});
    game.Write("Info/picture.bmp", data, size);
    pellavan::LoadBitmapFile(game.context, game.Path("\\Info\\picture.bmp"), true);
    game.Reset();
    return 0;
}
