#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "engine/object_creation.h"
#include "games/arcade/play_area_object.h"
#include "games/arcade_support.h"
#include "shell/graphics_setup.h"

namespace pellavan::testing {

// A play area of type word `typeWord` inside a recording sub-game holder named "game", on a game folder
// whose cells are 40 x 40 boxes (the ball 10 x 10, shots 4 x 10).
struct PlayAreaGame : TestGame {
    std::shared_ptr<MessageRecorder> holder = std::make_shared<MessageRecorder>(context, "game", "subgame");
    GameObjectPtr object;
    PlayAreaObject* area = nullptr;

    // Builds the play area at once unless `later`: then Create builds it, once the test wrote its files.
    explicit PlayAreaGame(const std::string& typeWord, const std::string& playAreaFile = "nothing",
                          bool later = false) {
        SetUpGraphics(context);
        for (const char* cell :
             {"good", "cell1", "cell2", "cell3", "cell4", "cell5", "cell6", "paddle", "ship", "enemy"})
            WriteCell(folder, "Info/game", cell, 40, 40);
        WriteCell(folder, "Info/game", "ball", 10, 10);
        WriteCell(folder, "Info/game", "shot", 4, 10);
        folder.Write("Info/area.txt",
                     typeWord + "\narea\n0\n0\n0\n0\n<CurrentDirectory>\\areadata.txt\nnothing\n\n");
        folder.Write("Info/areadata.txt",
                     "nothing\nnothing\nnothing\nnothing\nnothing\n" + playAreaFile + "\n");
        if (!later) Create();
    }
    void Create() {
        object = CreateGameObject(context, context.GamePath + "\\Info\\area.txt",
                                  ParentRef::Of(GameObjectPtr(holder)));
        area = dynamic_cast<PlayAreaObject*>(object.get());
    }
    void Send(const std::string& text) {
        std::string message = text;
        bool isValid = false;
        object->HandleMessage(message, nullptr, false, isValid);
    }
    void Click(const GameObjectPtr& cell) {
        object->UpdateGameObject(static_cast<int16_t>(cell->xpos() + 20),
                                 static_cast<int16_t>(cell->ypos() + 20), "mouseclick");
    }
    std::shared_ptr<CellObject> Cell(const std::string& name) const {
        for (const auto& cell : area->Cells()) {
            if (cell->ObjectName() == name) return cell;
        }
        return nullptr;
    }
    // The messages the holder heard since the last call.
    std::vector<std::string> Heard() { return std::exchange(holder->heard, {}); }
    size_t Outcomes() const {
        return std::count_if(holder->heard.begin(), holder->heard.end(),
                             [](const std::string& m) { return m == "subgame_won" || m == "subgame_lost"; });
    }
    std::string Extras() const { return object->Report().extras; }
};

}  // namespace pellavan::testing
