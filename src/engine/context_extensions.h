#pragma once
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace pellavan {

// State that a layer above the engine keeps for the whole run. The engine owns it without knowing its
// type, so a build without that layer carries none of it.
class ContextExtension {
  public:
    virtual ~ContextExtension() = default;
};

// At most one extension of each type, made the first time it is asked for.
class ContextExtensions {
  public:
    template <class T>
    T& Get() {
        std::unique_ptr<ContextExtension>& slot = byType_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    // The extension of that type, or nothing when none has been made yet.
    template <class T>
    const T* Find() const {
        const auto found = byType_.find(std::type_index(typeid(T)));
        return found == byType_.end() ? nullptr : static_cast<const T*>(found->second.get());
    }

  private:
    std::map<std::type_index, std::unique_ptr<ContextExtension>> byType_;
};

}  // namespace pellavan
