#pragma once
#include <string>
#include <vector>

#include "platform/form_content.h"
#include "ui/dialogs/dialog_form.h"

namespace pellavan {

class UiContext;

inline constexpr Colour kDialogText{0, 0, 128};
inline constexpr Colour kPromptBackground{128, 255, 128};
inline constexpr Colour kOptionsBackground{255, 192, 128};

// The raised frame of a W x H dialog: four lines a side, from the outside in.
std::vector<FormLine> LoadBorders(int width, int height);

// A window in the dialog style: a coloured background, the raised frame, picture buttons in pairs (normal and
// hover picture), the three title buttons, labels, frames of option controls and the maker's address labels.
class StyledDialog : public DialogForm {
  public:
    std::vector<std::pair<std::string, bool>> Controls() const override;
    std::string Ui(const std::string& control, const std::string& arg) override;
    void MouseDown(int x, int y) override;
    void MouseMove(int x, int y) override;

    bool Chosen(const std::string& option) const;
    // Chooses an option and clears the others of its frame.
    void Choose(const std::string& option);
    // Clears every option of the frame that holds `option`.
    void ClearFrameOf(const std::string& option);

    static constexpr int kTitleButtonWidth = 28;
    static constexpr int kTitleButtonHeight = 24;

  protected:
    StyledDialog(UiContext& context, const char* name, int width, int height, Colour background);

    // A pair of pictures from "\Info\dialogs\images\PICTURE.bmp" (normal left, hover right) at (x, y).
    void AddButton(const std::string& action, const std::string& picture, int x, int y, int w, int h);
    // Minimise, beep and close at the top right.
    void AddTitleButtons();
    void AddLabel(const FormLabel& label);
    // A frame; the options added after it belong to it.
    void AddFrame(const std::string& name, int x, int y, int w, int h, const std::string& caption);
    void AddOption(const std::string& name, int x, int y, int w, int h, const std::string& text, int points);
    // The maker's web address (with its tagline) and support e-mail address, one above the other.
    void AddAddressLabels(int y, bool mailOpens);
    // Shows the current state of every control.
    void Redraw();

    // The action of a picture button; minimise and beep are done before it is called.
    virtual void Press(const std::string& action) = 0;

    UiContext& context_;

  private:
    struct Button {
        std::string action;
        FormPicture normal, hover;
    };
    struct Option {
        FormOption control;
        int frame = 0;
    };
    struct Address {
        FormLabel label;
        std::string target;
        bool opens = true;
    };
    // Hides every hover picture and shows every normal one.
    void ResetHover();
    Button* ButtonAt(int x, int y, bool& onHover);
    Option* FindOption(const std::string& name);
    const Option* FindOption(const std::string& name) const;

    FormContent content_;
    std::vector<Button> buttons_;
    std::vector<Option> options_;
    std::vector<Address> addresses_;
    int frames_ = 0;
};

}  // namespace pellavan
