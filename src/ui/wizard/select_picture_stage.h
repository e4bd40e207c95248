#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/frame.h"
#include "ui/wizard/wizard_stage.h"

namespace pellavan {

// Stage 1, "frmSelectPicture": choose the photo and see it in the preview.
class SelectPictureStage : public WizardStage {
  public:
    static constexpr int kPreviewX = 112, kPreviewY = 160, kPreviewWidth = 160, kPreviewHeight = 120;

    explicit SelectPictureStage(PhotoWizard& wizard);

    std::vector<std::pair<std::string, std::string>> Fields() override;

    // The open-file dialog's title and filters, the first one selected.
    static const std::string& DialogTitle();
    static const std::vector<FileFilter>& DialogFilters();

    // Takes the file the open-file dialog answered: a photo that cannot be read is refused with a message
    // and changes nothing; an empty answer is a cancel.
    void ChooseFile(const std::string& path);

    // m_strPhotoFile: the chosen photo's full path; empty until one is chosen.
    const std::string& PhotoFile() const { return photoFile_; }
    // The chosen photo, decoded and upright, and its preview stretched to the preview box.
    const std::shared_ptr<const Frame>& Photo() const { return photo_; }
    const std::optional<Frame>& Preview() const { return preview_; }

  protected:
    bool Act(const std::string& action, const std::string& arg, bool clicked) override;
    void DrawOwn(FormContent& content) const override;

  private:
    void Browse();

    std::string photoFile_;
    std::shared_ptr<const Frame> photo_;
    std::optional<Frame> preview_;
};

// A picture stretched to w x h, each target pixel taking the source pixel under its centre.
Frame Stretched(const Frame& picture, int w, int h);

}  // namespace pellavan
