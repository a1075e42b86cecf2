#pragma once
// The receiving end of clip events. A component on the animator's object that
// also derives from AnimationEventTarget gets every event the animator's clips
// reach, by function name; it returns false for names it does not know.
#include <string_view>

namespace pulp {

class AnimationClip;

struct AnimationEventArgs {
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string_view stringParameter;  // valid during the call
    const AnimationClip* clip = nullptr;
    float time = 0.0f;  // seconds into the clip
};

class AnimationEventTarget {
public:
    virtual ~AnimationEventTarget() = default;
    virtual bool OnAnimationEvent(std::string_view function, const AnimationEventArgs& args) = 0;
};

}  // namespace pulp
