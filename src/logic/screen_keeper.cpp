#include "logic/screen_keeper.h"

#include "shell/game_context.h"
#include "shell/game_files.h"

namespace pellavan {

void ScreenKeeper::Initialize(const std::string& screensFile, const std::weak_ptr<GameLogicLayer>& parent,
                              int32_t /*surface*/) {
    parent_ = parent;
    if (auto stream = OpenGameTextFile(context_, context_.GamePath + screensFile, FileMode::Read, false)) {
        lines_ = ReadAllLines(*stream);
        stream->Close();
    }
}

GameObjectPtr ScreenKeeper::GetScreen(const std::string& /*name*/) {
    return nullptr;
}

void ScreenKeeper::SaveScreen(const GameObjectPtr& /*screen*/) {}

void ScreenKeeper::Release() {
    lines_.clear();
}

}  // namespace pellavan
