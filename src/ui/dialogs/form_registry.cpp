/*
 * Keeps the start-up forms, which it owns, in the order they were added, and finds them by name.
 */
#include "ui/dialogs/form_registry.h"

#include "platform/text_compare.h"

namespace pellavan {

DialogForm& FormRegistry::Add(std::unique_ptr<DialogForm> form) {
    forms_.push_back(std::move(form));
    return *forms_.back();
}

DialogForm* FormRegistry::Find(const std::string& name) const {
    for (const auto& form : forms_) {
        // With duplicate names, the earliest added form wins.
        if (EqualsIgnoreCase(form->Name(), name)) return form.get();
    }
    return nullptr;
}

}  // namespace pellavan
