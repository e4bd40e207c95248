#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/forwarding_object.h"
#include "engine/generic_game_object.h"
#include "engine/object_creation.h"
#include "logic/game_logic_layer.h"
#include "memory_input_files.h"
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
    MemoryInputFiles disk;
    pellavan::GameServices services{system, clock, 1, MakeTemporaryFolder(), &disk};
    pellavan::FileSystem& files = services.files;
    pellavan::GameContext& context = services.context;

    // The folder is in memory where the system has a memory file system, so the game's own writes (saved
    // games, settings) cost no disk traffic; it is removed when the process ends.
    static std::string MakeTemporaryFolder() {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                ? std::filesystem::path("/dev/shm")
                : std::filesystem::temp_directory_path();
        std::string pattern = (base / "pellavan-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (!made) throw std::runtime_error("cannot make a temporary folder in " + base.string());
        RemovedAtExit().push_back(made);
        return made;
    }
    static std::vector<std::string>& RemovedAtExit() {
        struct Folders {
            std::vector<std::string> paths;
            ~Folders() {
                std::error_code ec;
                for (const auto& path : paths) std::filesystem::remove_all(path, ec);
            }
        };
        static Folders folders;
        return folders.paths;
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
    // Hands the game `data` as the file below the game folder until the next Serve or Withdraw of it,
    // without writing it to the disk.
    void Serve(const std::string& relative, const uint8_t* data, size_t size) {
        disk.Serve(DiskPath(relative), std::string(reinterpret_cast<const char*>(data), size));
    }
    void Withdraw(const std::string& relative) { disk.Withdraw(DiskPath(relative)); }
    std::string DiskPath(const std::string& relative) const {
        return (std::filesystem::path(context.GamePath) / relative).string();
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

// Serves the input as `inputFile` and builds the object of Info/obj.txt.
inline int FuzzObjectFile(FuzzGame& game, const char* inputFile, const uint8_t* data, size_t size) {
    game.Serve(inputFile, data, size);
    Build(game, "\\Info\\obj.txt");
    return 0;
}
