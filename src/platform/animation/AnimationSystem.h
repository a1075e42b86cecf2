#pragma once
// The animation step of a scene (step 5 of the frame): every active animator
// advances once, in creation order. Animators join when created and leave when
// destroyed; one created during the step starts with the next frame, like the
// other hooks of an object created mid-frame.
#include <vector>

#include "platform/core/Scene.h"

namespace pulp {

class Animator;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : scene_(scene) {}
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Animate(float dt) override;
    const std::vector<Animator*>& animators() const { return animators_; }

private:
    Scene& scene_;
    std::vector<Animator*> animators_;  // creation order; nullptr: removed during a step
    bool animating_ = false;
};

}  // namespace pulp
