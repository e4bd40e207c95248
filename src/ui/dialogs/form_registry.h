#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/dialogs/dialog_form.h"

namespace pellavan {

// The start-up windows of the run by name (without regard to case), in the order they were made.
class FormRegistry {
  public:
    DialogForm& Add(std::unique_ptr<DialogForm> form);
    DialogForm* Find(const std::string& name) const;
    template <class Form>
    Form* FindAs(const std::string& name) const {
        return dynamic_cast<Form*>(Find(name));
    }
    const std::vector<std::unique_ptr<DialogForm>>& All() const { return forms_; }

  private:
    std::vector<std::unique_ptr<DialogForm>> forms_;
};

}  // namespace pellavan
