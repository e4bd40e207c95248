/*
 * Keeps a registry that maps screen names to header files, builds screens on demand through
 * CreateGameObject, and holds recently used screens in an age-stamped cache keyed by name.
 * GetScreen ages every cached entry. It then returns a hit or builds the screen, and in both cases
 * applies any stored memento through LoadScreen. FreeToReleaseScreen marks a screen as evictable.
 * Eviction and ReleaseScreen store a memento before releasing a screen, so a later rebuild gets
 * its state back. InitializeScreenKeeper must run first, because the build path needs
 * m_cScreenInfo and m_ptrLogicLayer.
 */
#include "logic/screen_keeper.h"

#include "engine/object_creation.h"
#include "logic/game_logic_layer.h"
#include "logic/logic_context.h"
#include "text/data_file_reader.h"
#include "text/string_functions.h"

namespace pellavan {

void ScreenKeeper::InitializeScreenKeeper(const std::string& masterFile,
                                          const std::weak_ptr<GameLogicLayer>& layer) {
    // The registry: each screen's name is line 2 of its header file.
    m_ptrLogicLayer = layer;
    DataFileReader master(context_, context_.GamePath + masterFile);
    // Each master line is a header path relative to GamePath. A header that cannot be opened, or
    // whose name line fails to read, is skipped without a warning.
    for (std::string path; master.Next(path);) {
        if (path.empty()) continue;  // a blank line names no screen
        DataFileReader header(context_, context_.GamePath + path);
        if (!header.IsOpen()) continue;
        std::string type, name;
        // The header's first line is read into type and not used further, so the screen name is
        // taken from the line after it.
        header.Next(type);
        if (!header.NextOfRecord(name, "screen header")) continue;
        if (!m_cScreenInfo.Add(name, ScreenInfoEntry{path, name})) {
            master.Warn("screen '" + name + "' is registered twice; the first one stays");
        }
    }
}

// A screen whose type is "subgame", or whose name contains "tutorial" in any case, is never put in
// the cache. Refetch returns such a screen unchanged, and SaveScreen ignores it.
bool ScreenKeeper::NeverCached(const GameObjectPtr& screen) {
    return EqualsIgnoreCase(screen->ObjectType(), "subgame") ||
           ContainsIgnoreCase(screen->ObjectName(), "tutorial");
}

GameObjectPtr ScreenKeeper::GetScreen(const std::string& name) {
    // Every request ages every cached screen; a hit starts again from 0 (and ends at 1).
    // The screen's own code runs only after the walk, so it cannot change the cache underneath it.
    GameObjectPtr found;
    for (auto& entry : m_cScreenCache.Entries()) {
        ScreenCacheEntry& cached = entry.value;
        // Only the first case-insensitive match is taken. Clearing m_bIsReleased means a reused
        // screen cannot be evicted until FreeToReleaseScreen marks it again.
        if (!found && cached.m_ptrGameObject &&
            EqualsIgnoreCase(cached.m_ptrGameObject->ObjectName(), name)) {
            found = cached.m_ptrGameObject;
            cached.m_bIsReleased = false;
            cached.m_nTimeStamp = 0;
        }
        // The widening and saturation stop the age of a long-cached entry from wrapping past the
        // int16_t maximum.
        cached.m_nTimeStamp = SaturateInt16(static_cast<long long>(cached.m_nTimeStamp) + 1);
    }
    if (found) {
        // A cache hit also gets the stored memento reapplied, if one exists under its name.
        LoadScreen(found);
        return found;
    }
    // Build it and give it back what it was.
    const ScreenInfoEntry* info = m_cScreenInfo.Find(name);
    // An unregistered name, or a failed build below, yields nullptr and leaves the cache as it is.
    if (!info) return nullptr;
    GameObjectPtr screen = CreateGameObject(context_, context_.GamePath + info->m_strScreenFilePath,
                                            ParentRef::Of(m_ptrLogicLayer.lock()));
    if (!screen) return nullptr;
    LoadScreen(screen);
    // Sub-games and tutorials are built fresh every time.
    if (NeverCached(screen)) return screen;
    // A full cache drops its oldest released screen; "tools" and "cursors" always stay.
    if (m_cScreenCache.Count() >= kCacheSize) {
        GameObjectPtr oldest;
        // Starting at -1 lets even an age of 0 win. Because the comparison is strict, the first
        // entry among equal ages stays chosen: with ages 3, 7 and 7, the first 7 is evicted.
        int16_t age = -1;
        for (const auto& entry : m_cScreenCache.Entries()) {
            const GameObjectPtr& cached = entry.value.m_ptrGameObject;
            // Only entries marked by FreeToReleaseScreen are candidates. If none qualifies,
            // nothing is evicted and the new screen still goes in, so the count can exceed
            // kCacheSize.
            if (!entry.value.m_bIsReleased || !cached) continue;
            if (EqualsIgnoreCase(cached->ObjectName(), "tools") ||
                EqualsIgnoreCase(cached->ObjectName(), "cursors"))
                continue;
            if (entry.value.m_nTimeStamp > age) {
                age = entry.value.m_nTimeStamp;
                oldest = cached;
            }
        }
        if (oldest) ReleaseScreen(oldest);
    }
    // A new entry starts at age 0 and is not released.
    m_cScreenCache.Add(screen->ObjectName(), ScreenCacheEntry{screen, 0, false});
    return screen;
}

GameObjectPtr ScreenKeeper::Refetch(const GameObjectPtr& screen) {
    if (!screen || NeverCached(screen)) return screen;
    const ScreenCacheEntry* entry = m_cScreenCache.Find(screen->ObjectName());
    // The entry must hold this exact object, not just its name. After an eviction or a Replace,
    // the screen is fetched by name through GetScreen, which also ages the cache and may rebuild
    // the screen.
    if (entry && entry->m_ptrGameObject == screen) return screen;
    return GetScreen(screen->ObjectName());
}

bool ScreenKeeper::DoesScreenExist(const std::string& name) const {
    return m_cScreenInfo.Contains(name);
}

void ScreenKeeper::FreeToReleaseScreen(const GameObjectPtr& screen) {
    if (!screen) return;
    // A screen that is not in the cache is left as it is.
    if (auto* entry = m_cScreenCache.Find(screen->ObjectName())) entry->m_bIsReleased = true;
}

void ScreenKeeper::StoreMemento(const std::shared_ptr<GameObjectMemento>& memento) {
    // Removing first lets the newest memento take the name, since Add keeps an existing key.
    m_cMementos.Remove(memento->m_strObjectName);
    m_cMementos.Add(memento->m_strObjectName, memento);
}

void ScreenKeeper::SaveScreen(const GameObjectPtr& screen) {
    if (!screen || NeverCached(screen)) return;
    auto* entry = m_cScreenCache.Find(screen->ObjectName());
    if (!entry || !entry->m_ptrGameObject) return;
    auto memento = std::make_shared<GameObjectMemento>();
    // The screen's state is captured while it stays cached and live.
    entry->m_ptrGameObject->CreateMemento(*memento);
    memento->m_strObjectName = entry->m_ptrGameObject->ObjectName();
    StoreMemento(memento);
}

void ScreenKeeper::LoadScreen(const GameObjectPtr& screen) {
    if (!screen) return;
    if (auto* memento = m_cMementos.Find(screen->ObjectName())) screen->LoadMemento(**memento);
}

void ScreenKeeper::ReleaseScreen(const GameObjectPtr& screen) {
    if (!screen) return;
    auto* entry = m_cScreenCache.Find(screen->ObjectName());
    if (!entry || !entry->m_ptrGameObject) return;
    // The pointer is copied so the object stays held after its entry is removed below.
    const GameObjectPtr cached = entry->m_ptrGameObject;
    // Sub-game screens are released without a memento, so nothing of their state comes back.
    if (!EqualsIgnoreCase(cached->ObjectType(), "subgame")) {
        auto memento = std::make_shared<GameObjectMemento>();
        cached->CreateMemento(*memento);
        memento->m_strObjectName = cached->ObjectName();
        StoreMemento(memento);
    }
    cached->Release(false);
    m_cScreenCache.Remove(cached->ObjectName());
}

// Only the pointer changes; the entry keeps its key, age and released flag.
void ScreenKeeper::Replace(const GameObjectPtr& old, const GameObjectPtr& fresh) {
    for (auto& entry : m_cScreenCache.Entries()) {
        if (entry.value.m_ptrGameObject == old) entry.value.m_ptrGameObject = fresh;
    }
}

void ScreenKeeper::Release() {
    // The walk goes over a snapshot of the entries, and each cached screen is released before all
    // three lists are cleared. The stored mementos are discarded as well.
    for (const auto& cached : m_cScreenCache.Snapshot()) {
        if (cached.m_ptrGameObject) cached.m_ptrGameObject->Release(false);
    }
    m_cScreenCache.Clear();
    m_cScreenInfo.Clear();
    m_cMementos.Clear();
    m_ptrLogicLayer.reset();
}

}  // namespace pellavan
