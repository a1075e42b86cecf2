/*
 * Keeps a table of clips by slot name, laid over a controller and optionally over another table. A
 * lookup tries this table first, then recurses down the chain of bases, while slot names come from
 * the controller that the whole chain shares.
 */
#include "platform/animation/AnimatorOverrideController.h"

#include "platform/animation/Animator.h"

namespace pulp {

AnimatorOverrideController::AnimatorOverrideController(Asset<AnimatorController> controller)
    : controller_(std::move(controller)) {}

// The controller is read from base before base is moved away; this holds because controller_ is
// declared ahead of base_.
AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const AnimatorOverrideController> base)
    : controller_(base ? base->controller() : Asset<AnimatorController>()), base_(std::move(base)) {}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::For(const Animator& animator) {
    if (animator.overrideController()) return std::make_shared<AnimatorOverrideController>(animator.overrideController());
    return std::make_shared<AnimatorOverrideController>(animator.controller());
}

Asset<AnimationClip>& AnimatorOverrideController::operator[](std::string_view slot) {
    auto it = clips_.find(slot);
    if (it == clips_.end()) it = clips_.emplace(std::string(slot), Asset<AnimationClip>()).first;
    return it->second;
}

// A reference, not a copy: the animator asks every step.
const Asset<AnimationClip>& AnimatorOverrideController::Get(std::string_view slot) const {
    static const Asset<AnimationClip> kNone;
    // An entry holding an empty clip counts as unset, so a slot merely touched through operator[]
    // still shows the base's clip.
    if (auto it = clips_.find(slot); it != clips_.end() && it->second) return it->second;
    return base_ ? base_->Get(slot) : kNone;
}

std::vector<std::string> AnimatorOverrideController::slots() const {
    return controller_ ? controller_->Slots() : std::vector<std::string>{};
}

}  // namespace pulp
