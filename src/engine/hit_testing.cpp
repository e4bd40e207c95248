#include <string>
#include <vector>

#include "engine/animation_frame.h"
#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "engine/region.h"
#include "media/graphics/frame_geometry.h"
#include "text/data_file_reader.h"
#include "text/number_field.h"
#include "text/string_functions.h"

namespace pellavan {

bool GenericGameObject::AreWeOnTheObject(int16_t X, int16_t Y) {
    // An object without a picture is never hit.
    if (!m_picture.picture) return false;
    // A row of the screen only.
    if (Y == -1) return X - m_xpos >= 0 && X - m_xpos < m_width;
    // The box, right and bottom edges included.
    const int dx = X - m_xpos, dy = Y - m_ypos;
    if (dx < 0 || dy < 0 || dx > m_width || dy > m_height) return false;
    // Strictly inside a current frame, on a pixel that is not transparent.
    for (const auto& frame : m_ptrCurrFrames) {
        const int fx = FrameScreenPosition(m_xpos, frame->ScreenX);
        const int fy = FrameScreenPosition(m_ypos, frame->ScreenY);
        if (fx < X && X < fx + frame->width && fy < Y && Y < fy + frame->height) {
            if (!m_picture.SeeThroughAt(frame->textureX + X - fx, frame->textureY + Y - fy)) return true;
        }
    }
    return false;
}

std::string GenericGameObject::RegionLookup(int16_t X, int16_t Y) {
    // A frame without regions is no region at all.
    if (m_ptrFrameRegions.Empty()) {
        m_strCurrRegion.clear();
        return "";
    }
    // The last current frame under the point (edges included) decides.
    std::shared_ptr<AnimationFrame> chosen;
    int offsetX = 0, offsetY = 0;
    for (const auto& frame : m_ptrCurrFrames) {
        const int fx = FrameScreenPosition(m_xpos, frame->ScreenX);
        const int fy = FrameScreenPosition(m_ypos, frame->ScreenY);
        if (fx <= X && X <= fx + frame->width && fy <= Y && Y <= fy + frame->height &&
            !m_picture.SeeThroughAt(frame->textureX + X - fx, frame->textureY + Y - fy)) {
            chosen = frame;
            offsetX = X - fx;
            offsetY = Y - fy;
        }
    }
    // Its regions, edges included; the last one listed wins. Nothing found clears the name.
    m_strCurrRegion.clear();
    if (!chosen || EqualsIgnoreCase(chosen->RegionName, "nothing")) return "";
    const auto* regions = m_ptrFrameRegions.Find(chosen->RegionName);
    if (!regions || !*regions) return "";
    for (const auto& region : **regions) {
        if (region->X1 <= offsetX && offsetX <= region->X2 && region->Y1 <= offsetY && offsetY <= region->Y2)
            m_strCurrRegion = region->Name;
    }
    return m_strCurrRegion;
}

std::string GenericGameObject::PeekCurrentState(int16_t X, int16_t Y, const std::string& action) {
    if (!Derived()->AreWeOnTheObject(X, Y)) return "nothing";
    return RegionLookup(X, Y) + action;
}

std::shared_ptr<std::vector<std::shared_ptr<Region>>> GenericGameObject::LoadRegionsFile(
    const std::string& path) {
    DataFileReader reader(context_, path);
    return ReadRegions(reader);
}

std::shared_ptr<std::vector<std::shared_ptr<Region>>> GenericGameObject::ReadRegions(DataFileReader& reader) {
    auto regions = std::make_shared<std::vector<std::shared_ptr<Region>>>();
    std::string name;
    if (!reader.Next(name) || EqualsIgnoreCase(name, "nothing")) return regions;
    do {
        if (reader.AtEnd()) break;  // a name on the last line starts no record
        auto region = std::make_shared<Region>();
        region->Name = name;
        region->Line = reader.LineNumber();
        std::string numbers[4];
        bool complete = true;
        for (auto& number : numbers) complete = complete && reader.NextOfRecord(number, "region record");
        if (!complete) break;
        // Each edge is a 16-bit field on its own line after the name.
        const NumberField edges[] = {{"the region's left edge"},
                                     {"the region's top edge"},
                                     {"the region's right edge"},
                                     {"the region's bottom edge"}};
        int16_t* fields[] = {&region->X1, &region->Y1, &region->X2, &region->Y2};
        for (int i = 0; i < 4; ++i) {
            const DataPlace place{reader.Log(), reader.Path(), region->Line + 1 + i};
            *fields[i] = edges[i].Read(place, numbers[i]).value_or(0);
        }
        regions->push_back(region);
    } while (reader.Next(name));
    return regions;
}

}  // namespace pellavan
