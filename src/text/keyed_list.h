#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_compare.h"

namespace pellavan {

// An ordered list whose entries may carry a key; keys compare without regard to case and are unique.
// Walks that may change the list take a Snapshot first.
template <class T>
class KeyedList {
  public:
    struct Entry {
        std::string key;
        T value;
    };

    // False (and nothing added) when the key is already present.
    bool Add(const std::string& key, T value) {
        if (!key.empty() && Contains(key)) return false;
        entries_.push_back(Entry{key, std::move(value)});
        return true;
    }
    bool Contains(const std::string& key) const { return IndexOf(key).has_value(); }
    T* Find(const std::string& key) {
        auto index = IndexOf(key);
        return index ? &entries_[*index].value : nullptr;
    }
    const T* Find(const std::string& key) const {
        auto index = IndexOf(key);
        return index ? &entries_[*index].value : nullptr;
    }
    bool Remove(const std::string& key) {
        auto index = IndexOf(key);
        if (!index) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*index));
        return true;
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<T> Snapshot() const {
        std::vector<T> values;
        values.reserve(entries_.size());
        for (const auto& entry : entries_) values.push_back(entry.value);
        return values;
    }
    // Keys and values as they are now, for walks during which the list may change.
    std::vector<Entry> EntriesSnapshot() const { return entries_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry>& Entries() { return entries_; }

  private:
    std::optional<size_t> IndexOf(const std::string& key) const {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (EqualsIgnoreCase(entries_[i].key, key)) return i;
        }
        return std::nullopt;
    }
    std::vector<Entry> entries_;
};

}  // namespace pellavan
