#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation_frame.h"
#include "engine/spline_state.h"

namespace pellavan {

class EngineContext;

// A named animation: frame sets that step together, each showing one frame at a time, and perhaps a
// motion path for the leading frame.
class AnimationState {
  public:
    std::string m_strDirective;
    int16_t Interval = 0;
    std::string Name;

    int GetNumFrames() const;
    void AddFrameSet(std::vector<std::string> frameset);
    bool GetLoopState() const { return loop_; }
    void SetLoopState(const std::string& val);
    bool IsLoopDone() const;
    void Reset();
    void UpdateAnimationPos();
    void EnumerateAllFrames(std::vector<std::string>& frameList) const;
    std::vector<std::string> GetCurrAnimationPos() const;
    // Calls visit(name) for the frame each set shows now, as GetCurrAnimationPos lists them.
    template <class Visit>
    void ForEachCurrentFrame(Visit&& visit) const {
        for (const auto& set : sets_) {
            if (!set.names.empty()) visit(set.names[static_cast<size_t>(set.position)]);
        }
    }
    // Reads the directive file (a resolved game reference): its "spline" lines give the motion path.
    void LoadFileDirective(EngineContext& context, const std::string& fileName);
    // Moves the leading frame to the motion path's next point.
    void PostProcess(std::vector<std::shared_ptr<AnimationFrame>>& frames);

    bool HasMotionPath() const { return spline_ != nullptr; }

  private:
    struct FrameSet {
        std::vector<std::string> names;
        int16_t position = 0;
        bool done = false;
        bool loops = false;
    };
    std::vector<FrameSet> sets_;
    bool loop_ = false;
    std::unique_ptr<SplineState> spline_;
};

}  // namespace pellavan
