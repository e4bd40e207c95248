#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace pellavan {

class GameContext;
class GameLogicLayer;

// The screen registry and cache. It reads "\Info\screens.txt" at Initialize; building screens from it
// comes with the screen objects, so for now every look-up finds no screen.
class ScreenKeeper {
  public:
    explicit ScreenKeeper(GameContext& context) : context_(context) {}

    void Initialize(const std::string& screensFile, const std::weak_ptr<GameLogicLayer>& parent,
                    int32_t surface);
    GameObjectPtr GetScreen(const std::string& name);
    void SaveScreen(const GameObjectPtr& screen);
    void Release();

    const std::vector<std::string>& RegistryLines() const { return lines_; }

  private:
    GameContext& context_;
    std::weak_ptr<GameLogicLayer> parent_;
    std::vector<std::string> lines_;
};

}  // namespace pellavan
