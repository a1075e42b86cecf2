#pragma once
// A clip override table: fills a controller's placeholder slots ("Idle",
// "Attack", ...) with clips at run time. Created from a controller (or from the
// table an animator already uses), installed on an animator and changed while
// it plays: `table["Attack"] = clip`. A state reads its slot each frame, so a
// new clip shows at once; to restart the state with it, set its trigger.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Resources.h"

namespace pulp {

class Animator;

class AnimatorOverrideController {
public:
    explicit AnimatorOverrideController(Asset<AnimatorController> controller);
    // Wraps another table: same controller, and its clips show through until
    // this table sets the slot itself.
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorOverrideController> base);
    // A fresh table over whatever the animator plays now (its table, else its controller).
    static std::shared_ptr<AnimatorOverrideController> For(const Animator& animator);

    const Asset<AnimatorController>& controller() const { return controller_; }
    // The slot's entry in this table (an empty clip clears the override).
    Asset<AnimationClip>& operator[](std::string_view slot);
    // The clip that plays in the slot: this table's, else the base table's, else none.
    const Asset<AnimationClip>& Get(std::string_view slot) const;
    void Set(std::string_view slot, Asset<AnimationClip> clip) { (*this)[slot] = std::move(clip); }
    // The controller's slot names.
    std::vector<std::string> slots() const;

private:
    Asset<AnimatorController> controller_;
    std::shared_ptr<const AnimatorOverrideController> base_;
    NameMap<Asset<AnimationClip>> clips_;
};

}  // namespace pulp
