#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/graphics/bitmap_fixtures.h"
#include "support/test_game.h"
#include "ui/wizard/photo_wizard.h"

namespace pellavan::testing {

// A 24-bit Windows bitmap file read back by its own fields, so the writer is checked byte by byte.
inline Frame ReadBitmap24(const std::string& bytes) {
    auto little = [&bytes](size_t at, int count) {
        uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        return value;
    };
    EXPECT_GE(bytes.size(), 54u);
    if (bytes.size() < 54) return {};
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(little(2, 4), bytes.size());
    EXPECT_EQ(little(10, 4), 54u);
    EXPECT_EQ(little(14, 4), 40u);
    EXPECT_EQ(little(28, 2), 24u);
    EXPECT_EQ(little(30, 4), 0u);
    Frame frame(static_cast<int>(little(18, 4)), static_cast<int>(little(22, 4)));
    const size_t row = (static_cast<size_t>(frame.width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes.size(), 54 + row * frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.pixels[static_cast<size_t>(y) * frame.width + x] =
                little(54 + (frame.height - 1 - y) * row + 3 * x, 3);
    return frame;
}

// A wizard over a test game, with the prompt's reappearances counted and no desktop dialog.
struct WizardGame {
    TestGame game;
    std::vector<bool> promptShown;  // each time the wizard went back: whether it enabled the prompt
    PhotoWizard wizard{game.context, {[this](bool enable) { promptShown.push_back(enable); }, {}, {}}};

    std::string Disk(const std::string& relative) const { return game.folder.Path() + "/" + relative; }
    void WritePhoto(const std::string& relative, int w, int h,
                    const std::function<uint32_t(int, int)>& colour) {
        WriteBitmap(Disk(relative), w, h, colour);
    }
    // Opens the wizard, chooses the photo and goes on to the outline.
    void OutlineStage(const std::string& photo) {
        wizard.Open();
        ASSERT_TRUE(wizard.SelectPicture().Press("browse", photo));
        ASSERT_TRUE(wizard.SelectPicture().Press("next", ""));
        ASSERT_TRUE(wizard.PartitionPicture().Visible());
    }
    // A click on the photo's pixel (x, y) while it is not scrolled.
    bool ClickPhoto(int x, int y) {
        return wizard.PartitionPicture().Click(x, y + PartitionPictureStage::kHeaderHeight);
    }
    std::string Field(Form& form, const std::string& key) {
        for (const auto& [name, value] : form.Fields())
            if (name == key) return value;
        return "(none)";
    }
};

}  // namespace pellavan::testing
