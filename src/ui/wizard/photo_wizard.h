#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/frame.h"
#include "ui/wizard/done_stage.h"
#include "ui/wizard/edit_doctor_stage.h"
#include "ui/wizard/partition_picture_stage.h"
#include "ui/wizard/select_picture_stage.h"

namespace pellavan {

class UiContext;

// Where the wizard meets the windows around it.
struct WizardHooks {
    // Shows the prompt again; `enable` also enables it.
    std::function<void(bool enable)> showPrompt;
    // Minimises a stage's window; empty where windows cannot be minimised.
    std::function<void(Form& stage)> minimise;
    // Opens the open-file dialog over a stage's window; `done` gets the answer once the user has given it.
    // Empty: every browse is cancelled.
    std::function<void(Form& stage, const std::string& title, const std::vector<FileFilter>& filters,
                       std::function<void(const FileChoice&)> done)>
        chooseFile;
};

// The files the wizard reads and writes, below the game folder.
inline constexpr const char* kFacePicture = "\\Info\\GlobalReferences\\images\\person\\face.bmp";
inline constexpr const char* kSuitPicture = "\\Info\\GlobalReferences\\images\\person\\doctorsuit.bmp";
inline constexpr const char* kDoctorPicture = "\\Info\\GlobalReferences\\images\\person\\doctor.bmp";

// The four windows that put a photographed face on the doctor. Exactly one of them shows while the wizard
// is open; each keeps its state while hidden.
class PhotoWizard {
  public:
    PhotoWizard(UiContext& context, WizardHooks hooks);

    // The prompt's photo button: shows the first stage.
    void Open();
    std::vector<Form*> Forms();

    SelectPictureStage& SelectPicture() { return select_; }
    PartitionPictureStage& PartitionPicture() { return partition_; }
    EditDoctorStage& EditDoctor() { return edit_; }
    DoneStage& Done() { return done_; }

    // Hides every stage and shows `stage`.
    void ShowOnly(Form& stage);
    // Hides every stage and goes back to the prompt.
    void BackToPrompt(bool enable);
    void Minimise(Form& stage);
    void Beep();
    // A message box titled "Pellavan" with an OK button.
    void Tell(const std::string& text);
    // A game path's full path, for the file layer.
    std::string GameFile(const std::string& path) const;

    // Reads a photo or picture at a disk path; nothing, after a message naming the file, when it cannot be.
    std::optional<Frame> ReadPicture(const std::string& diskPath, const std::string& what);
    // Writes a picture below the game folder; false, after a message naming the file, when it cannot be.
    bool WritePicture(const std::string& path, const Frame& picture);

    UiContext& context;
    WizardHooks hooks;

  private:
    SelectPictureStage select_;
    PartitionPictureStage partition_;
    EditDoctorStage edit_;
    DoneStage done_;
};

}  // namespace pellavan
