#pragma once
#include <string>

#include "ui/wizard/wizard_stage.h"

namespace pellavan {

// Stage 4, "frmDone": done (or close) turns the photo on and goes back to the prompt.
class DoneStage : public WizardStage {
  public:
    explicit DoneStage(PhotoWizard& wizard);

  protected:
    bool Act(const std::string& action, const std::string& arg, bool clicked) override;
};

}  // namespace pellavan
