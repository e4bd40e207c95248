#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/forwarding_object.h"
#include "engine/generic_game_object.h"
#include "engine/object_creation.h"
#include "logic/game_logic_layer.h"
#include "platform/clock.h"
#include "platform/exit_signal.h"
#include "platform/file_system.h"
#include "platform/headless_system.h"
#include "platform/random.h"
#include "platform/timer_service.h"
#include "shell/game_context.h"
#include "shell/game_services.h"
#include "text/data_file_reader.h"
#include "text/line_source.h"

// One game context over a private temporary folder, shared by all runs of a fuzz target. Message boxes
// and data warnings are thrown away: only crashes, hangs and bad memory use count.
struct FuzzGame {
    std::ostringstream sink;
    pellavan::HeadlessSystem system{sink};
    pellavan::VirtualClock clock;
    pellavan::GameServices services{system, clock, 1, MakeTemporaryFolder()};
    pellavan::FileSystem& files = services.files;
    pellavan::GameContext& context = services.context;

    static std::string MakeTemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellavan-fuzz-XXXXXX").string();
        return ::mkdtemp(pattern.data());
    }

    FuzzGame() {
        context.log.Mute();
        context.GlobalObjects.emplace();
        context.GlobalSoundStates.emplace();
        context.GlobalScriptStates.emplace();
        context.AnimationTimers.emplace();
        context.TheLogicLayer = std::make_shared<pellavan::GameLogicLayer>(context);
    }

    // Writes a file below the game folder (slashes in `relative`).
    void Write(const std::string& relative, const uint8_t* data, size_t size) {
        const auto path = std::filesystem::path(context.GamePath) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        files.Invalidate(path.parent_path().string());
    }
    void Write(const std::string& relative, const std::string& text) {
        Write(relative, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    std::string Path(const std::string& windowsRelative) const { return context.GamePath + windowsRelative; }
    void Reset() { sink.str(""); }
};

// Builds the object of a header and releases it again, as a screen change would.
inline void Build(FuzzGame& game, const std::string& header) {
    try {
        auto object = pellavan::CreateGameObject(game.context, game.Path(header), {});
        if (object) {
            object->TurnOn();  // enters its state: sounds and the first animation step run
            object->TurnOff();
            object->Release(true);
        }
    } catch (const pellavan::ExitSignal&) {
        // "stable+0" ends the program on purpose.
    }
    game.Reset();
}

// The game of one fuzz target: made once, with the fixed files the input's file refers to.
inline FuzzGame& GameWith(std::initializer_list<std::pair<const char*, const char*>> files) {
    auto* game = new FuzzGame;
    for (const auto& [path, text] : files) game->Write(path, text);
    return *game;
}

// Builds the object of Info/obj.txt, reads the input as one of its data files straight from memory with
// `read`, and runs the object as a screen would.
template <class Read>
int FuzzObjectReader(FuzzGame& game, Read read, const uint8_t* data, size_t size) {
    try {
        auto object = pellavan::CreateGameObject(game.context, game.Path("\\Info\\obj.txt"), {});
        auto forwarding = std::dynamic_pointer_cast<pellavan::ForwardingObject>(object);
        if (forwarding) {
            pellavan::TextLineSource source(std::string(reinterpret_cast<const char*>(data), size));
            pellavan::DataFileReader reader(source, "fuzz input", game.context.log);
            read(*forwarding->Inner(), reader);
            object->TurnOn();
            object->TurnOff();
        }
        if (object) object->Release(true);
    } catch (const pellavan::ExitSignal&) {
    }
    game.Reset();
    return 0;
}

// Writes the input into `inputFile` and builds the object of Info/obj.txt.
inline int FuzzObjectFile(FuzzGame& game, const char* inputFile, const uint8_t* data, size_t size) {
    game.Write(inputFile, data, size);
    Build(game, "\\Info\\obj.txt");
    return 0;
}
