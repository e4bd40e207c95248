/*
 * Lays out a contact sheet: a title band kTitleHeight high, then thumbnails in rows of
 * kSheetColumns with kGap between them, each with a caption strip under it. ContactSheetSize and
 * ThumbnailPlace use the same column and row pitch, so the size a caller reserves matches where
 * ContactSheetForm pastes each picture. The thumbnails are copied into one paper-coloured frame,
 * framed with lines and captioned with labels.
 */
#include "app/tour/contact_sheet.h"

#include <algorithm>

namespace pellavan {

namespace {

constexpr int kGap = 16;
constexpr int kTitleHeight = 56;
constexpr Colour kPaper{246, 244, 238};
constexpr Colour kInk{32, 32, 48};
constexpr Colour kEdge{150, 150, 160};

uint32_t Pixel(Colour colour) {
    return uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
}

int Rows(int pictures) {
    // Rounds up: 5 pictures make 2 rows; 0 pictures make 0 rows, leaving only the title band.
    return (pictures + kSheetColumns - 1) / kSheetColumns;
}

void Paste(Frame& sheet, const Frame& thumbnail, int left, int top) {
    // A thumbnail larger than kThumbWidth x kThumbHeight is clipped; a smaller one leaves paper
    // showing around it.
    for (int y = 0; y < std::min(thumbnail.height, kThumbHeight); ++y)
        for (int x = 0; x < std::min(thumbnail.width, kThumbWidth); ++x)
            sheet.pixels[static_cast<size_t>(top + y) * sheet.width + left + x] = thumbnail.At(x, y);
}

// A one-pixel frame just outside the rectangle.
void Outline(std::vector<FormLine>& lines, int left, int top, int width, int height) {
    // l, t, r and b are the frame's own columns and rows, one pixel outside the rectangle on every
    // side.
    const int l = left - 1, t = top - 1, r = left + width, b = top + height;
    lines.push_back(FormLine{l, t, r + 1, t, kEdge});
    lines.push_back(FormLine{l, b, r + 1, b, kEdge});
    lines.push_back(FormLine{l, t, l, b, kEdge});
    lines.push_back(FormLine{r, t, r, b, kEdge});
}

}  // namespace

SheetSize ContactSheetSize(int pictures) {
    // Worked example for 5 pictures: width 4*400 + 5*16 = 1680, height 56 + 2*(300 + 32 + 16) =
    // 752; every row, the last too, carries a gap below it.
    return {kSheetColumns * kThumbWidth + (kSheetColumns + 1) * kGap,
            kTitleHeight + Rows(pictures) * (kThumbHeight + kCaptionHeight + kGap)};
}

void ThumbnailPlace(int index, int& x, int& y) {
    // Index 5 lands in column 1 of row 1: x = 16 + 1*416 = 432, y = 56 + 1*348 = 404.
    x = kGap + index % kSheetColumns * (kThumbWidth + kGap);
    y = kTitleHeight + index / kSheetColumns * (kThumbHeight + kCaptionHeight + kGap);
}

FormContent ContactSheetForm(const std::vector<SheetPicture>& pictures, const std::string& title) {
    const SheetSize size = ContactSheetSize(static_cast<int>(pictures.size()));
    FormContent sheet;
    sheet.width = size.width;
    sheet.height = size.height;
    sheet.background = kPaper;
    sheet.image = Frame(size.width, size.height, Pixel(kPaper));
    sheet.labels.push_back(FormLabel{"title", kGap, 12, size.width - 2 * kGap, kTitleHeight - 16, title,
                                     "Arial", 18, true, kInk});
    for (size_t i = 0; i < pictures.size(); ++i) {
        int x = 0, y = 0;
        ThumbnailPlace(static_cast<int>(i), x, y);
        Paste(sheet.image, pictures[i].thumbnail, x, y);
        Outline(sheet.lines, x, y, kThumbWidth, kThumbHeight);
        // Captions are numbered from 1, so the first picture's label is caption1.
        sheet.labels.push_back(FormLabel{"caption" + std::to_string(i + 1), x, y + kThumbHeight + 5,
                                         kThumbWidth, kCaptionHeight - 5, pictures[i].caption, "Arial", 13,
                                         true, kInk, true});
    }
    return sheet;
}

}  // namespace pellavan
