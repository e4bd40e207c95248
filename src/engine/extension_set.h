#pragma once
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace pellavan {

// State that a layer above the engine hangs on an engine thing without the engine knowing its type: at
// most one extension of each type, each deriving from `Base`, made the first time it is asked for.
template <class Base>
class ExtensionSet {
  public:
    template <class T>
    T& Get() {
        std::unique_ptr<Base>& slot = byType_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    // The extension of that type, or nothing when none has been made yet.
    template <class T>
    T* Find() {
        const auto found = byType_.find(std::type_index(typeid(T)));
        return found == byType_.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    template <class T>
    const T* Find() const {
        return const_cast<ExtensionSet&>(*this).Find<T>();
    }

    template <class T>
    void Remove() {
        byType_.erase(std::type_index(typeid(T)));
    }

    void Clear() { byType_.clear(); }
    bool Empty() const { return byType_.empty(); }

    void ForEach(const std::function<void(Base&)>& visit) const {
        for (const auto& [type, extension] : byType_) visit(*extension);
    }

  private:
    std::map<std::type_index, std::unique_ptr<Base>> byType_;
};

}  // namespace pellavan
