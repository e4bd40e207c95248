/*
 * Reads a game object's text data files into its tables of states, animations, frames and frame
 * regions through DataFileReader. An animation file names the picture and then a frames file,
 * which is read in full before any animation record. This order matters because each record's
 * frame sets are checked against the frames already loaded. Bad values are warned about and their
 * record is skipped. A state or frame record cut short stops the rest of its file. A frame whose
 * horizontal line reads stable+0 shows a message box and throws ExitSignal.
 */
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/animation_frame.h"
#include "engine/animation_state.h"
#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "engine/obj_state.h"
#include "engine/object_creation.h"
#include "engine/position_line.h"
#include "engine/region.h"
#include "platform/exit_signal.h"
#include "text/data_file_reader.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

// Matches "nothing" in any letter case, the word the files use where an entry is absent.
bool IsNothing(const std::string& name) {
    return EqualsIgnoreCase(name, "nothing");
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Trims only spaces, not tabs; a line of nothing but spaces gives an empty string.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void GenericGameObject::LoadStatesFile(const std::string& path) {
    DataFileReader reader(context_, path);
    ReadStates(reader);
}

void GenericGameObject::ReadStates(DataFileReader& reader) {
    std::string name;
    // A file that yields no first line, or whose first line is "nothing", gives no states.
    if (!reader.Next(name) || IsNothing(name)) return;
    do {
        // A name on the file's last line starts no record.
        if (reader.AtEnd()) break;
        auto state = std::make_shared<ObjState>();
        state->Name = name;
        std::string unused;
        // A record is the name line plus five lines: sound, animation and script state, then two
        // lines that are read and dropped. A short record ends the reading, and the states added
        // before it are kept.
        if (!reader.NextOfRecord(state->SoundState, "state record") ||
            !reader.NextOfRecord(state->AnimationState, "state record") ||
            !reader.NextOfRecord(state->ScriptState, "state record") ||
            !reader.NextOfRecord(unused, "state record") || !reader.NextOfRecord(unused, "state record"))
            break;
        m_ptrObjStates.Add(name, state);
    } while (reader.Next(name));
}

void GenericGameObject::LoadAnimationFile(const std::string& path) {
    DataFileReader reader(context_, path);
    ReadAnimations(reader);
}

void GenericGameObject::ReadAnimations(DataFileReader& reader) {
    if (!reader.IsOpen()) return;
    // The picture.
    std::string line;
    reader.Next(line);
    m_PictureName = SF_replace(LoadCurrentDirectory(line), "<rootobjectname>", RootObjectName(m_ObjectName));
    if (IsNothing(m_PictureName)) {
        m_bNoPicture = true;
        return;
    }
    m_picture =
        LoadObjectPicture(context_, context_.Graphics.get(),
                          context_.GlobalPictures ? &*context_.GlobalPictures : nullptr, m_PictureName);
    // The handle is only a flag here: 1 when a picture loaded, 0 otherwise.
    m_PictureHandle = m_picture.picture ? 1 : 0;
    // The frames.
    if (!reader.Next(line) || IsNothing(line)) {
        reader.Warn("an animation file with a picture needs a frames file; no animations are read");
        return;
    }
    LoadFramesFile(context_.GamePath + LoadCurrentDirectory(line));
    // The animations.
    for (std::string name; reader.Next(name);) {
        // A blank last line ends the list instead of being read as an animation with no name.
        if (name.empty() && reader.AtEnd()) break;
        if (!ReadAnimationRecord(reader, name)) continue;
    }
}

bool GenericGameObject::ReadAnimationRecord(DataFileReader& reader, const std::string& name) {
    auto animation = std::make_shared<AnimationState>();
    animation->Name = name;
    std::string interval, loop, directive;
    if (!reader.NextOfRecord(interval, "animation record") ||
        !reader.NextOfRecord(loop, "animation record") || !reader.NextOfRecord(directive, "animation record"))
        return false;
    int32_t milliseconds = 0;
    // The interval must fit a 16-bit signed field, from 0 to 32767 ms.
    bool valid = ParseWholeNumber(interval, milliseconds) && milliseconds >= 0 && milliseconds <= 32767;
    if (!valid)
        reader.Warn("the interval '" + interval +
                    "' is not a number of milliseconds; the animation is skipped");
    else if (milliseconds == 0 && context_.CheckingContent)
        reader.Log().Warn(reader.Path(), reader.LineNumber() - 2,
                          "the interval '" + interval +
                              "' is 0 ms: the animation steps as fast as the game's timers can fire");
    // An invalid interval is stored as 0, but such an animation is never added, because valid
    // stays false.
    animation->Interval = static_cast<int16_t>(valid ? milliseconds : 0);
    animation->SetLoopState(loop);
    const std::string resolved = LoadCurrentDirectory(directive);
    // With quad drawing the directive is only kept as its resolved path; otherwise its file is
    // loaded now.
    if (context_.Drawing().quads) {
        animation->m_strDirective = resolved;
    } else {
        animation->LoadFileDirective(context_, resolved);
    }
    // Frame sets up to "statedone"; every set must name frames the frames file defines.
    bool closed = false;
    for (std::string line; reader.Next(line);) {
        if (EqualsIgnoreCase(line, "statedone")) {
            closed = true;
            break;
        }
        // A frame-set line is a list of frame names separated by spaces.
        const auto names = SplitWords(line, " ");
        if (names.empty()) {
            reader.Warn("an empty frame-set line in animation '" + name + "'; the animation is skipped");
            valid = false;
        }
        for (const auto& frame : names) {
            if (!m_ptrFrames.Contains(frame)) {
                reader.Warn("animation '" + name + "' names frame '" + frame +
                            "', which the frames file lacks; the animation is skipped");
                valid = false;
            }
        }
        // The set is added even when it is invalid, and reading goes on to "statedone", so the
        // next record starts after this one's closing line.
        animation->AddFrameSet(names);
    }
    if (!closed) reader.Warn("animation '" + name + "' has no \"statedone\" line; the animation is skipped");
    if (!valid || !closed) return false;
    AddAnimationState(animation, name);
    return true;
}

void GenericGameObject::CheckRegionsInside(const AnimationFrame& frame, const std::string& regionsFile) {
    const auto* regions = m_ptrFrameRegions.Find(frame.Name);
    // No entry, or a null region list, leaves nothing to check.
    if (!regions || !*regions) return;
    for (const auto& region : **regions) {
        // A region fits when its corners lie within 0..width and 0..height; X2 equal to the width
        // still counts as inside.
        if (region->X1 >= 0 && region->Y1 >= 0 && region->X2 <= frame.width && region->Y2 <= frame.height)
            continue;
        context_.log.Warn(regionsFile, region->Line,
                          "region '" + region->Name + "' (" + std::to_string(region->X1) + ", " +
                              std::to_string(region->Y1) + ") to (" + std::to_string(region->X2) + ", " +
                              std::to_string(region->Y2) + ") reaches outside its frame of " +
                              std::to_string(frame.width) + " x " + std::to_string(frame.height));
    }
}

void GenericGameObject::WarnFrameNumbers(const DataFileReader& reader, int nameLine,
                                         const AnimationFrame& frame) const {
    // The picture's corner and the frame's size, lines 5 to 8 of the record, are 16-bit fields.
    const struct {
        const char* field;
        int32_t value;
        bool size;
    } numbers[] = {{"left corner", frame.textureX, false},
                   {"top corner", frame.textureY, false},
                   {"width", frame.width, true},
                   {"height", frame.height, true}};
    for (size_t i = 0; i < std::size(numbers); ++i) {
        const auto& n = numbers[i];
        const DataPlace place{reader.Log(), reader.Path(), nameLine + 4 + static_cast<int>(i)};
        const std::string said =
            "frame '" + frame.Name + "': the " + n.field + " '" + std::to_string(n.value);
        // Range is checked first, so a size below -32768 gets one warning, as out of range.
        if (n.value < INT16_MIN || n.value > INT16_MAX) {
            place.Warn(said + "' is outside -32768 to 32767");
        } else if (n.size && n.value < 0) {
            place.Warn(said + "' is negative");
        }
    }
}

void GenericGameObject::LoadFramesFile(const std::string& path) {
    DataFileReader reader(context_, path);
    ReadFrames(reader);
}

void GenericGameObject::ReadFrames(DataFileReader& reader) {
    for (std::string name; reader.Next(name);) {
        // The name is trimmed, so a last line of spaces also ends the file.
        if (Trimmed(name).empty() && reader.AtEnd()) break;
        const int nameLine = reader.LineNumber();
        std::string lines[8];
        bool complete = true;
        // Once one line is missing, && stops further reads, and the short record ends the file.
        for (auto& line : lines) complete = complete && reader.NextOfRecord(line, "frame record");
        if (!complete) break;
        auto frame = std::make_shared<AnimationFrame>();
        frame->Name = Trimmed(name);
        // The regions of a frame are kept under its name.
        frame->RegionName = IsNothing(lines[0]) ? "nothing" : frame->Name;
        if (!IsNothing(lines[0])) {
            // Removed before it is added, so the regions held for this name come from this
            // record's file.
            m_ptrFrameRegions.Remove(frame->Name);
            m_ptrFrameRegions.Add(frame->Name,
                                  LoadRegionsFile(context_.GamePath + LoadCurrentDirectory(lines[0])));
        }
        const PositionLine across = ParsePositionLine(lines[1], true, frame->ScreenX, frame->FrameSetWidth);
        if (across == PositionLine::StableZero) {
            // ReadingAt is given the horizontal line's number, the name line plus 2, before the
            // message box and the throw.
            const ReadingAt at(context_.Reading, reader.Path(), nameLine + 2);  // the horizontal line
            context_.system.ShowMessageBox("Pellavan", "Error: Cannot have the line 'stable+0'",
                                           MessageBoxButtons::Ok);
            throw ExitSignal{};
        }
        const PositionLine down = ParsePositionLine(lines[2], false, frame->ScreenY, frame->FrameSetHeight);
        const bool numbers =
            ParseWholeNumber(lines[3], frame->textureX) && ParseWholeNumber(lines[4], frame->textureY) &&
            ParseWholeNumber(lines[5], frame->width) && ParseWholeNumber(lines[6], frame->height);
        // The frame is skipped if a position line or any of the four numbers fails to parse; its
        // regions file has already been stored above.
        if (across != PositionLine::Ok || down != PositionLine::Ok || !numbers) {
            reader.Warn("frame '" + frame->Name +
                        "' has a position or size that is not a number; it is skipped");
            continue;
        }
        WarnFrameNumbers(reader, nameLine, *frame);
        if (context_.CheckingContent && !IsNothing(lines[0]))
            CheckRegionsInside(*frame, context_.GamePath + LoadCurrentDirectory(lines[0]));
        // When Add returns false, the frame is neither kept nor made the first frame.
        if (!m_ptrFrames.Add(frame->Name, frame)) continue;
        // Only the first frame accepted becomes m_ptrFirstFrame; later frames leave it as it is.
        if (!m_ptrFirstFrame) m_ptrFirstFrame = frame;
    }
}

}  // namespace pellavan
