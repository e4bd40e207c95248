#pragma once
#include <string>

#include "fuzz_game.h"

// The files of a sub-game "game" holding a shooter play area: the play-area file, its cell list, the
// formations file and the cells' own files. Any of them can be overwritten by a fuzz input.
inline FuzzGame& ArcadeGame() {
    static const std::string kCell = "<CurrentDirectory>\\states.txt\nnothing\nnothing\nnothing\n";
    return GameWith({
        {"Info/game/states.txt",
         "default\nnothing\nnothing\nnothing\nx\nx\nbad\nnothing\nnothing\nnothing\nx\nx\n"},
        {"Info/game/shipdata.txt", kCell.c_str()},
        {"Info/game/enemydata.txt", kCell.c_str()},
        {"Info/game/shotdata.txt", kCell.c_str()},
        {"Info/game/gooddata.txt", kCell.c_str()},
        {"Info/game/cell1data.txt", kCell.c_str()},
        {"Info/game/balldata.txt", kCell.c_str()},
        {"Info/game/paddledata.txt", kCell.c_str()},
        {"Info/playareashooter.txt", "subgame\ngame\n0\n0\n0\n0\nnothing\n\\Info\\shooterkids.txt\n\n"},
        {"Info/shooterkids.txt", "\\Info\\shooterarea.txt\n"},
        {"Info/shooterarea.txt",
         "playareashooter\narea\n0\n0\n0\n0\n<CurrentDirectory>\\areadata.txt\nnothing\n\n"},
        {"Info/playareabobbler.txt", "subgame\ngame\n0\n0\n0\n0\nnothing\n\\Info\\bobblerkids.txt\n\n"},
        {"Info/bobblerkids.txt", "\\Info\\bobblerarea.txt\n"},
        {"Info/bobblerarea.txt", "playareabobbler\narea\n0\n0\n0\n0\nnothing\nnothing\n\n"},
        {"Info/playareablinker.txt", "subgame\ngame\n0\n0\n0\n0\nnothing\n\\Info\\blinkerkids.txt\n\n"},
        {"Info/blinkerkids.txt", "\\Info\\blinkerarea.txt\n"},
        {"Info/blinkerarea.txt", "playareablinker\narea\n0\n0\n0\n0\nnothing\nnothing\n\n"},
        {"Info/areadata.txt",
         "nothing\nnothing\nnothing\nnothing\nnothing\n<CurrentDirectory>\\shooter.txt\n"},
        {"Info/shooter.txt", "Germs\n3\n1\n<CurrentDirectory>\\cells.txt\nx\nx\n"},
        {"Info/cells.txt",
         "\\Info\\game\\shipdata.txt\n\\Info\\game\\enemydata.txt\n\\Info\\game\\shotdata.txt\n"},
        {"Info/shooterdata.txt", "100 50 200 50 * 300 80 *"},
    });
}

// The sub-game of the play area of `kind` ("playareashooter", ...) under the logic layer, turned on.
inline pellavan::GameObjectPtr BuildSubgame(FuzzGame& game, const std::string& kind) {
    return pellavan::CreateGameObject(
        game.context, game.Path("\\Info\\" + kind + ".txt"),
        pellavan::ParentRef::Of(std::shared_ptr<pellavan::MessageReceiver>(game.context.TheLogicLayer)));
}

// Sends `text` to `object` with both flags false.
inline void SendTo(const pellavan::GameObjectPtr& object, const std::string& text) {
    std::string message = text;
    bool isValid = false;
    object->HandleMessage(message, nullptr, false, isValid);
}
