#include "platform/system.h"

#include "platform/text_compare.h"

namespace pellavan {

FormWindow& System::Form(const std::string& name) {
    for (auto& form : forms_) {
        if (EqualsIgnoreCase(form->Name(), name)) return *form;
    }
    forms_.push_back(CreateForm(name));
    return *forms_.back();
}

}  // namespace pellavan
