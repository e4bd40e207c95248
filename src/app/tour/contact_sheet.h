#pragma once
#include <string>
#include <vector>

#include "platform/form_content.h"
#include "platform/frame.h"

namespace pellavan {

// One picture of a contact sheet: its thumbnail, kThumbWidth x kThumbHeight, and the words under it.
struct SheetPicture {
    Frame thumbnail;
    std::string caption;
};

constexpr int kSheetColumns = 4;
constexpr int kThumbWidth = 400, kThumbHeight = 300;

struct SheetSize {
    int width = 0, height = 0;
};
// How large a contact sheet of that many pictures is.
SheetSize ContactSheetSize(int pictures);
// Where the top-left corner of the picture with that index lies on the sheet.
void ThumbnailPlace(int index, int& x, int& y);
// The strip under each thumbnail that holds its caption.
constexpr int kCaptionHeight = 32;

// The contact sheet as a form to paint: the title at the top, then the thumbnails in rows of kSheetColumns,
// each framed, with its caption under it.
FormContent ContactSheetForm(const std::vector<SheetPicture>& pictures, const std::string& title);

}  // namespace pellavan
