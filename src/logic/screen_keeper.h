#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/game_object_memento.h"
#include "text/keyed_list.h"

namespace pellavan {

class LogicContext;
class GameLogicLayer;
class DataFileReader;

struct ScreenInfoEntry {
    std::string m_strScreenFilePath;
    std::string m_strScreenName;
};

struct ScreenCacheEntry {
    GameObjectPtr m_ptrGameObject;
    int16_t m_nTimeStamp = 0;
    bool m_bIsReleased = false;
};

// Knows every screen by name, loads screens on request and keeps the recently used ones, with a memento of
// each screen it let go of.
class ScreenKeeper {
  public:
    static constexpr size_t kCacheSize = 5;

    explicit ScreenKeeper(LogicContext& context) : context_(context) {}

    void InitializeScreenKeeper(const std::string& masterFile, const std::weak_ptr<GameLogicLayer>& layer);
    GameObjectPtr GetScreen(const std::string& name);
    // A screen the caller kept hold of, as it is now: the same object while the cache still has it (or it
    // is never cached), otherwise the screen fetched again by its name.
    GameObjectPtr Refetch(const GameObjectPtr& screen);
    bool DoesScreenExist(const std::string& name) const;
    void FreeToReleaseScreen(const GameObjectPtr& screen);
    void SaveScreen(const GameObjectPtr& screen);
    void LoadScreen(const GameObjectPtr& screen);
    void RefreshScreen(const GameObjectPtr& screen) { LoadScreen(screen); }
    void ReleaseScreen(const GameObjectPtr& screen);
    // Keeps `fresh`, a screen built again from its files, where the cache kept `old`.
    void Replace(const GameObjectPtr& old, const GameObjectPtr& fresh);
    void Release();
    // The saved game: every memento in a file of the game folder ("userdata.txt").
    void SaveGame(const std::string& fileName);
    void LoadGame(const std::string& fileName);
    // The saved game's mementos from any line source.
    void ReadSavedGame(DataFileReader& reader);

    const KeyedList<ScreenInfoEntry>& ScreenInfo() const { return m_cScreenInfo; }
    const KeyedList<ScreenCacheEntry>& Cache() const { return m_cScreenCache; }
    const KeyedList<std::shared_ptr<GameObjectMemento>>& Mementos() const { return m_cMementos; }

  private:
    void StoreMemento(const std::shared_ptr<GameObjectMemento>& memento);
    static bool NeverCached(const GameObjectPtr& screen);

    LogicContext& context_;
    KeyedList<ScreenInfoEntry> m_cScreenInfo;
    KeyedList<ScreenCacheEntry> m_cScreenCache;
    KeyedList<std::shared_ptr<GameObjectMemento>> m_cMementos;
    std::weak_ptr<GameLogicLayer> m_ptrLogicLayer;
};

}  // namespace pellavan
