/*
 * Gives the dialogs their common look and input handling: a bevelled border, labels, frames,
 * option controls grouped by frame, picture buttons with a hover picture, and address labels. The
 * Add methods fill lists that Redraw merges into one FormContent for the system window after each
 * change. Ui is the single entry for presses and choices, used by scripts and by MouseDown. Any
 * button other than minimise and beep goes to the derived dialog's Press. MouseMove swaps button
 * pictures and styles the address labels.
 */
#include "ui/dialogs/dialog_style.h"

#include "media/graphics/backend_setup.h"
#include "platform/text_compare.h"
#include "ui/ui_context.h"

namespace pellavan {

namespace {

constexpr Colour kFrameLight{192, 192, 192};
constexpr Colour kFrameLightInner{224, 224, 224};
constexpr Colour kFrameDark{64, 64, 64};
constexpr Colour kFrameDarkInner{128, 128, 128};

constexpr const char* kWebAddress = "http://www.pellavan.example";
constexpr const char* kWebLabel = "www.pellavan.example - games that grow with your child";

bool Inside(const FormPicture& picture, int x, int y) {
    return picture.visible && x >= picture.x && x < picture.x + picture.width && y >= picture.y &&
           y < picture.y + picture.height;
}

bool Inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

}  // namespace

// Draws four nested rings, ring i inset by i pixels. The three outer rings use the plain colours
// and the innermost the softer ones. Top and left edges are light and bottom and right edges dark,
// giving a raised look.
std::vector<FormLine> LoadBorders(int w, int h) {
    std::vector<FormLine> lines;
    for (int i = 0; i < 4; ++i) {
        const Colour light = i < 3 ? kFrameLight : kFrameLightInner;
        const Colour dark = i < 3 ? kFrameDark : kFrameDarkInner;
        lines.push_back(FormLine{0, i, w - i, i, light});
        lines.push_back(FormLine{i, h - i - 1, w, h - i - 1, dark});
        lines.push_back(FormLine{w - i - 1, i, w - i - 1, h - i - 1, dark});
        lines.push_back(FormLine{i, i, i, h - i - 1, light});
    }
    return lines;
}

StyledDialog::StyledDialog(UiContext& context, const char* name, int width, int height, Colour background)
    : DialogForm(context.media.system.Form(name)), context_(context) {
    content_.width = width;
    content_.height = height;
    content_.background = background;
    content_.lines = LoadBorders(width, height);
}

void StyledDialog::AddButton(const std::string& action, const std::string& picture, int x, int y, int w,
                             int h) {
    const std::string file = context_.media.files.ToDiskPath(context_.media.GamePath +
                                                             "\\Info\\dialogs\\images\\" + picture + ".bmp");
    // The hover picture is shifted one pixel down and right and starts hidden; MouseMove swaps
    // which of the two pictures is visible.
    Button button{action, FormPicture{action, x, y, w, h, file, 0, 0, true},
                  FormPicture{action + "hover", x + 1, y + 1, w, h, file, w, 0, false}};
    buttons_.push_back(button);
}

void StyledDialog::AddTitleButtons() {
    const int w = content_.width;
    // The three title buttons sit 32 pixels apart from the right edge: in a 360-wide dialog they
    // start at x 255, 287 and 319.
    AddButton("minimise", "minimise", w - 105, 9, kTitleButtonWidth, kTitleButtonHeight);
    AddButton("beep", "beep", w - 73, 9, kTitleButtonWidth, kTitleButtonHeight);
    AddButton("close", "close", w - 41, 9, kTitleButtonWidth, kTitleButtonHeight);
}

void StyledDialog::AddLabel(const FormLabel& label) {
    content_.labels.push_back(label);
}

void StyledDialog::AddFrame(const std::string& name, int x, int y, int w, int h, const std::string& caption) {
    content_.frames.push_back(FormFrame{name, x, y, w, h, caption, 10, kDialogText});
    // The frame count numbers later options: an option belongs to the frame added most recently
    // before it, and options added before any frame share number 0.
    ++frames_;
}

void StyledDialog::AddOption(const std::string& name, int x, int y, int w, int h, const std::string& text,
                             int points) {
    options_.push_back(Option{FormOption{name, x, y, w, h, text, points, kDialogText, false}, frames_});
}

void StyledDialog::AddAddressLabels(int y, bool mailOpens) {
    const int w = content_.width - 32;
    // When mailOpens is false the mail label is still shown, but a click on it does nothing.
    addresses_.push_back(
        Address{FormLabel{"lblWeb", 16, y, w, 16, kWebLabel, "Arial", 9, true, kDialogText, true},
                kWebAddress, true});
    addresses_.push_back(
        Address{FormLabel{"lblMail", 16, y + 16, w, 16, kSupportAddress, "Arial", 9, true, kDialogText, true},
                std::string("mailto:") + kSupportAddress, mailOpens});
}

void StyledDialog::Redraw() {
    // Works on a copy, so the stored content keeps only the directly added labels, frames and
    // border, and repeated redraws do not pile up options, pictures or address labels.
    FormContent content = content_;
    for (const Option& option : options_) content.options.push_back(option.control);
    for (const Button& button : buttons_) {
        content.pictures.push_back(button.normal);
        content.pictures.push_back(button.hover);
    }
    for (const Address& address : addresses_) content.labels.push_back(address.label);
    Window().SetContent(content);
}

std::vector<std::pair<std::string, bool>> StyledDialog::Controls() const {
    std::vector<std::pair<std::string, bool>> controls;
    // Lists the options in the order they were added.
    for (const Option& option : options_) controls.emplace_back(option.control.name, option.control.chosen);
    return controls;
}

StyledDialog::Option* StyledDialog::FindOption(const std::string& name) {
    for (Option& option : options_) {
        // Names match ignoring case, and the first match wins.
        if (EqualsIgnoreCase(option.control.name, name)) return &option;
    }
    return nullptr;
}

const StyledDialog::Option* StyledDialog::FindOption(const std::string& name) const {
    // The const overload reuses the non-const search, which only reads.
    return const_cast<StyledDialog*>(this)->FindOption(name);
}

bool StyledDialog::Chosen(const std::string& name) const {
    const Option* option = FindOption(name);
    return option && option->control.chosen;
}

// Clears every option in the named option's frame; an unknown name changes nothing.
void StyledDialog::ClearFrameOf(const std::string& name) {
    const Option* chosen = FindOption(name);
    if (!chosen) return;
    const int frame = chosen->frame;
    for (Option& option : options_) {
        if (option.frame == frame) option.control.chosen = false;
    }
    Redraw();
}

void StyledDialog::Choose(const std::string& name) {
    Option* chosen = FindOption(name);
    if (!chosen) return;
    // Clearing the frame first keeps one chosen option per frame; ClearFrameOf redraws, and Choose
    // redraws again with the new choice.
    ClearFrameOf(name);
    chosen->control.chosen = true;
    Redraw();
}

std::string StyledDialog::Ui(const std::string& control, const std::string& /*arg*/) {
    // Options are tried before buttons, so a name shared by an option and a button resolves to the
    // option.
    if (FindOption(control)) {
        Choose(control);
        return "";
    }
    for (const Button& button : buttons_) {
        if (!EqualsIgnoreCase(button.action, control)) continue;
        const std::string action = button.action;  // the press may change the buttons
        if (action == "minimise") {
            Window().Minimise();
        } else if (action == "beep") {
            context_.media.system.Beep();
        } else {
            Press(action);
        }
        return "";
    }
    // Returns error text for a name that matches neither an option nor a button.
    return "window " + Name() + " has no control '" + control + "'";
}

StyledDialog::Button* StyledDialog::ButtonAt(int x, int y, bool& onHover) {
    // Searches from the last added button, so a later button drawn over an earlier one takes the
    // point. Hidden pictures never match, since Inside checks visibility. onHover tells whether
    // the point fell on the hover picture.
    for (auto button = buttons_.rbegin(); button != buttons_.rend(); ++button) {
        if (Inside(button->hover, x, y)) {
            onHover = true;
            return &*button;
        }
        if (Inside(button->normal, x, y)) {
            onHover = false;
            return &*button;
        }
    }
    return nullptr;
}

void StyledDialog::MouseDown(int x, int y) {
    bool onHover = false;
    if (Button* button = ButtonAt(x, y, onHover)) {
        // A click on a button goes through Ui, exactly as a script's press does.
        Ui(button->action, "");
        return;
    }
    // Options and then addresses are tested only when no button lies under the point.
    for (const Option& option : options_) {
        const FormOption& c = option.control;
        if (Inside(x, y, c.x, c.y, c.width, c.height)) {
            Choose(c.name);
            return;
        }
    }
    for (const Address& address : addresses_) {
        const FormLabel& l = address.label;
        if (Inside(x, y, l.x, l.y, l.width, l.height)) {
            if (address.opens) context_.media.system.OpenAddress(address.target);
            return;
        }
    }
}

void StyledDialog::ResetHover() {
    for (Button& button : buttons_) {
        button.normal.visible = true;
        button.hover.visible = false;
    }
}

void StyledDialog::MouseMove(int x, int y) {
    bool onHover = false;
    if (Button* button = ButtonAt(x, y, onHover)) {
        // The button already shows its hover picture, so nothing changes and no redraw is needed.
        if (onHover) return;
        // Only one button shows its hover picture at a time.
        ResetHover();
        button->normal.visible = false;
        button->hover.visible = true;
        Redraw();
        return;
    }
    // Over an address label it alone is underlined and italic; elsewhere neither is.
    const Address* over = nullptr;
    for (const Address& address : addresses_) {
        const FormLabel& l = address.label;
        // If two labels overlap the point, the last one wins.
        if (Inside(x, y, l.x, l.y, l.width, l.height)) over = &address;
    }
    for (Address& address : addresses_) {
        address.label.underline = address.label.italic = &address == over;
    }
    // Over an address label the button pictures stay as they are; only away from both buttons and
    // labels do the buttons return to their normal pictures.
    if (!over) ResetHover();
    Redraw();
}

}  // namespace pellavan
