#include <string>

#include "logic/logic_context.h"
#include "logic/screen_keeper.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
// Screens whose state is never worth keeping from one run to the next.
bool KeptOnlyWhileRunning(const std::string& name) {
    for (const char* word : {"shooter", "square", "cursors", "tutorial"}) {
        if (ContainsIgnoreCase(name, word)) return true;
    }
    return false;
}
}  // namespace

void ScreenKeeper::SaveGame(const std::string& fileName) {
    // Fresh mementos of everything cached.
    for (const auto& cached : m_cScreenCache.Snapshot()) {
        if (cached.m_ptrGameObject) SaveScreen(cached.m_ptrGameObject);
    }
    // A save that fails on the way leaves the last saved game whole.
    WriteGameTextFile(context_, context_.GamePath + "\\" + fileName, [&](TextStream& stream) {
        stream.WriteLine("begin");
        for (const auto& entry : m_cMementos.Entries()) {
            if (!KeptOnlyWhileRunning(entry.value->m_strObjectName)) entry.value->SaveToFile(stream);
        }
        stream.WriteLine("end");
    });
}

void ScreenKeeper::LoadGame(const std::string& fileName) {
    const std::string path = context_.GamePath + "\\" + fileName;
    if (!FileExists(context_, path)) return;  // a new game
    DataFileReader reader(context_, path);
    if (reader.IsOpen()) ReadSavedGame(reader);
}

void ScreenKeeper::ReadSavedGame(DataFileReader& reader) {
    std::string line;
    reader.Next(line);
    while (reader.Next(line)) {
        if (EqualsIgnoreCase(line, "end")) return;
        auto memento = std::make_shared<GameObjectMemento>();
        const bool complete = memento->LoadFromFile(reader);
        StoreMemento(memento);
        if (!complete) break;
    }
    // What was read before the break is kept: a damaged file costs only its damaged end.
    reader.Warn("the saved game ends early or nests too deep; what could be read is used");
}

}  // namespace pellavan
