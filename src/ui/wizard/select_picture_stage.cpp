/*
 * First stage: picks the photo file, through the open-file dialog or a path given directly. The
 * photo is read once and kept whole for stage 2 and stretched as a preview. "next" hands the
 * chosen file name to the partition stage after clearing its outline.
 */
#include "ui/wizard/select_picture_stage.h"

#include "ui/wizard/doctor_composite.h"
#include "ui/wizard/photo_wizard.h"
#include "ui/wizard/stage_canvas.h"

namespace pellavan {

SelectPictureStage::SelectPictureStage(PhotoWizard& wizard)
    : WizardStage(
          wizard, "frmSelectPicture", 378, 353,
          {{"back", 40, 280, 153, 65}, {"next", 216, 280, 137, 65}, {"browse", 56, 64, 273, 105}},
          {WizardHeader(16, 8, 250, 41, "Stage 1 of 4"), WizardText(16, 40, 260, 24, "Select a Picture")}) {}

std::vector<std::pair<std::string, std::string>> SelectPictureStage::Fields() {
    return {{"photo", photoFile_.empty() ? "-" : photoFile_}};
}

const std::string& SelectPictureStage::DialogTitle() {
    static const std::string title = "Personalize Pellavan";
    return title;
}

const std::vector<FileFilter>& SelectPictureStage::DialogFilters() {
    static const std::vector<FileFilter> filters = {
        {"All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)", "*.jpg;*.jpeg;*.bmp;*.gif"},
        {"JPEG Files (*.jpg, *.jpeg)", "*.jp*g"},
        {"Bitmap Files (*.bmp)", "*.bmp"},
        {"GIF Files (*.gif)", "*.gif"},
    };
    return filters;
}

bool SelectPictureStage::Act(const std::string& action, const std::string& arg, bool clicked) {
    if (action == "back" || action == "close") {
        // Both leave the prompt disabled.
        wizard_.BackToPrompt(false);
    } else if (action == "next") {
        PartitionPictureStage& partition = wizard_.PartitionPicture();
        wizard_.ShowOnly(partition);
        // The outline is cleared before the photo loads, so even the same photo starts with no
        // points.
        partition.ResetLines();
        partition.LoadImage(photoFile_);
    } else if (action == "browse") {
        // A click opens the dialog; otherwise `arg` names the file directly.
        if (clicked) {
            Browse();
        } else {
            ChooseFile(arg);
        }
    } else {
        return false;
    }
    return true;
}

void SelectPictureStage::DrawOwn(FormContent& content) const {
    // Until a photo is chosen the stage draws no picture of its own.
    if (!preview_) return;
    content.image = Frame(kPreviewX + kPreviewWidth, kPreviewY + kPreviewHeight);
    DrawKeyed(content.image, *preview_, kPreviewX, kPreviewY, kNoKey);
}

void SelectPictureStage::Browse() {
    // With no dialog hook, browsing does nothing.
    if (!wizard_.hooks.chooseFile) return;
    wizard_.hooks.chooseFile(*this, DialogTitle(), DialogFilters(), [this](const FileChoice& choice) {
        // A problem and a path can both arrive: the message shows first, then the path is still
        // tried.
        if (!choice.problem.empty()) wizard_.Tell("The photo cannot be chosen: " + choice.problem + ".");
        if (choice.path) ChooseFile(*choice.path);
    });
}

void SelectPictureStage::ChooseFile(const std::string& path) {
    // An empty path or a failed read keeps the photo and preview chosen before.
    if (path.empty()) return;
    std::optional<Frame> photo = wizard_.ReadPicture(path, "The photo");
    if (!photo) return;
    photoFile_ = path;
    preview_ = Stretched(*photo, kPreviewWidth, kPreviewHeight);
    photo_ = std::make_shared<const Frame>(std::move(*photo));
}

Frame Stretched(const Frame& picture, int w, int h) {
    Frame out(w, h);
    // An empty source returns the new frame as it is, without sampling.
    if (picture.width <= 0 || picture.height <= 0) return out;
    for (int y = 0; y < h; ++y) {
        // Each target row takes the source row under its centre, (2y + 1) * H / (2h), in 64 bits:
        // a source 100 high into 50 rows maps row 0 to 1 and row 49 to 99.
        const int sy = static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * picture.height / (2 * h));
        for (int x = 0; x < w; ++x) {
            const int sx = static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * picture.width / (2 * w));
            out.pixels[static_cast<size_t>(y) * w + x] = picture.At(sx, sy);
        }
    }
    return out;
}

}  // namespace pellavan
