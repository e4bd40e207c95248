/*
 * Steps an animation of frame sets that advance together, one position per update, and tells when
 * it has run out. The animation is done once every set is done and any motion path read from a
 * directive file has ended.
 */
#include "engine/animation_state.h"

#include "engine/engine_context.h"
#include "text/data_file_reader.h"
#include "text/string_functions.h"

namespace pellavan {

// The longest set's length: sets of 3 and 5 names give 5, and no sets give 0.
int AnimationState::GetNumFrames() const {
    size_t longest = 0;
    for (const auto& set : sets_) longest = std::max(longest, set.names.size());
    return static_cast<int>(longest);
}

// The set copies loop_ as it is now, so SetLoopState must come before AddFrameSet to reach it.
void AnimationState::AddFrameSet(std::vector<std::string> frameset) {
    sets_.push_back(FrameSet{std::move(frameset), 0, false, loop_});
}

void AnimationState::SetLoopState(const std::string& val) {
    loop_ = EqualsIgnoreCase(val, "loop");
}

bool AnimationState::IsLoopDone() const {
    for (const auto& set : sets_) {
        if (!set.done) return false;
    }
    return !spline_ || spline_->IsSplineDone();
}

void AnimationState::Reset() {
    for (auto& set : sets_) {
        set.position = 0;
        set.done = false;
    }
}

// Positions wrap by set size, so a set of 3 goes 0, 1, 2, 0. A set that does not loop is done when
// it wraps, but a looping set never is, so IsLoopDone stays false while one exists.
void AnimationState::UpdateAnimationPos() {
    if (IsLoopDone()) return;
    for (auto& set : sets_) {
        if (set.names.empty()) continue;
        set.position = static_cast<int16_t>((set.position + 1) % static_cast<int>(set.names.size()));
        if (set.position == 0 && !set.loops) set.done = true;
    }
}

void AnimationState::EnumerateAllFrames(std::vector<std::string>& frameList) const {
    for (const auto& set : sets_) frameList.insert(frameList.end(), set.names.begin(), set.names.end());
}

std::vector<std::string> AnimationState::GetCurrAnimationPos() const {
    std::vector<std::string> names;
    ForEachCurrentFrame([&](const std::string& name) { names.push_back(name); });
    return names;
}

// A line equal to spline hands the reader to a new SplineState; a path whose ProcessDirective
// fails leaves the earlier one in place.
void AnimationState::LoadFileDirective(EngineContext& context, const std::string& fileName) {
    if (EqualsIgnoreCase(fileName, "unused") || EqualsIgnoreCase(fileName, "nothing")) return;
    DataFileReader reader(context, context.GamePath + "\\" + fileName);
    for (std::string line; reader.Next(line);) {
        if (!EqualsIgnoreCase(line, "spline")) continue;
        auto spline = std::make_unique<SplineState>();
        if (spline->ProcessDirective(reader))
            spline_ = std::move(spline);  // a later path replaces an earlier one
    }
}

// Each call takes the next point, so the path advances once per call and writes into the frame
// object itself.
void AnimationState::PostProcess(std::vector<std::shared_ptr<AnimationFrame>>& frames) {
    if (!spline_ || frames.empty() || !frames.front()) return;
    const CoordObject point = spline_->GetNextCoords();
    frames.front()->ScreenX = point.X;
    frames.front()->ScreenY = point.Y;
}

}  // namespace pellavan
