/*
 * Keeps the list of small windows and the main window's last frame. A presented frame is held only
 * as a pointer to its source, and its pixels are copied into lastFrame_ lazily, when LastFrame is
 * asked or the source is released, with copyChanges_ choosing between a whole copy and just the
 * changed areas.
 */
#include "platform/system.h"

#include "platform/text_compare.h"

namespace pellavan {

// Names match without regard to case, so "Main" and "main" give the same form; an unknown name
// makes a new form through CreateForm and keeps it.
FormWindow& System::Form(const std::string& name) {
    for (auto& form : forms_) {
        if (EqualsIgnoreCase(form->Name(), name)) return *form;
    }
    forms_.push_back(CreateForm(name));
    return *forms_.back();
}

void System::PresentFrame(const Frame& frame) {
    // heldFrame_ outlives this call, so the source pointer kept for it stays valid.
    heldFrame_.frame = frame;
    PresentFrame(static_cast<const FrameSource&>(heldFrame_));
}

void System::KeepFrameSource(const FrameSource& source) {
    copyChanges_.Presented(source);
    source_ = &source;
}

void System::ReleaseFrameSource(const FrameSource& source) {
    // Copying now, before the source changes, keeps lastFrame_ equal to what was shown.
    if (source_ == &source) LastFrame();
    // What the source does next is not told frame by frame.
    copyChanges_.Lose();
}

const Frame& System::LastFrame() const {
    if (source_) {
        if (copyChanges_.Whole()) {
            source_->CopyTo(lastFrame_);
        } else {
            source_->CopyAreasTo(lastFrame_, copyChanges_.Areas());
        }
        copyChanges_.CaughtUp();
        // Clearing the source means later calls return the copy without copying again.
        source_ = nullptr;
    }
    return lastFrame_;
}

FramePixels System::LastFramePixels() const {
    if (source_) {
        const FramePixels pixels = source_->Pixels();
        // A source with no pixels of its own (null data) falls back to the copy, at 4 bytes a
        // pixel.
        if (pixels.data) return pixels;
    }
    const Frame& frame = LastFrame();
    return {frame.pixels.data(), frame.width, frame.height, frame.width * 4};
}

}  // namespace pellavan
