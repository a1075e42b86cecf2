/*
 * Keeps a scene's animators in a list and advances the active ones each step.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace pulp {

void AnimationSystem::Add(Animator* animator) { animators_.push_back(animator); }

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    // Erasing mid-step would shift later animators down and make the loop skip one, so the slot is
    // emptied and swept up afterwards.
    if (animating_)
        *it = nullptr;
    else
        animators_.erase(it);
}

void AnimationSystem::Animate(float dt) {
    animating_ = true;
    // Going by index also survives an Add that moves the vector's storage.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        // Not before its object's first-active hooks ran: the fighter installs
        // its override table there.
        if (!a || !a->isActiveAndEnabled() || !a->firstActiveDone()) continue;
        a->Advance(dt);
    }
    animating_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace pulp
