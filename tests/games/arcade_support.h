#pragma once
#include <string>
#include <vector>

#include "engine/forwarding_object.h"
#include "media/graphics/bitmap_fixtures.h"
#include "support/test_game.h"

namespace pellavan::testing {

// An object that keeps every message that reaches it, in order, and handles none.
class MessageRecorder : public ForwardingObject {
  public:
    MessageRecorder(EngineContext& context, const std::string& name, const std::string& type)
        : ForwardingObject(context) {
        SetObjectName(name);
        SetObjectType(type);
    }
    void HandleMessage(std::string& message, const GameObjectPtr&, bool, bool&) override {
        heard.push_back(message);
    }
    std::vector<std::string> heard;
};

}  // namespace pellavan::testing

namespace pellavan::testing {

// Writes the files of a cell whose data file is `dir`/`name`data.txt below the game folder (slashes in
// `dir`): states "default" and "bad" showing one w x h frame of a solid red picture.
inline void WriteCell(const TempFolder& folder, const std::string& dir, const std::string& name, int w,
                      int h) {
    const std::string base = dir + "/" + name;
    folder.Write(base + "data.txt", "<CurrentDirectory>\\" + name + "states.txt\n<CurrentDirectory>\\" +
                                        name + "anim.txt\nnothing\nnothing\n");
    folder.Write(base + "states.txt",
                 "default\nnothing\nshow\nnothing\nx\nx\nbad\nnothing\nshow\nnothing\nx\nx\n");
    folder.Write(base + "anim.txt", "<CurrentDirectory>\\" + name + ".bmp\n<CurrentDirectory>\\" + name +
                                        "frames.txt\nshow\n0\nnonloop\nnothing\nf\nstatedone\n");
    folder.Write(base + "frames.txt", "f\nnothing\nstable\nstable\n0\n0\n" + std::to_string(w) + "\n" +
                                          std::to_string(h) + "\nx\n");
    WriteSolidBitmap(folder.Path() + "/" + base + ".bmp", w, h, 0xFF0000);
}

}  // namespace pellavan::testing
