#include "platform/ui/UIAnimation.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace pulp {

PULP_REGISTER_COMPONENT(UIAnimation);

void UIAnimation::OnFirstActive() {
    if (!playing_) Apply(length());
}

float UIAnimation::length() const {
    const float s = scale.keys.empty() ? 0.0f : scale.keys.back().x;
    const float a = alpha.keys.empty() ? 0.0f : alpha.keys.back().x;
    return std::max(s, a);
}

double UIAnimation::Now() const { return unscaledTime ? time().unscaledTime : time().time; }

float UIAnimation::elapsed() const { return playing_ ? static_cast<float>(Now() - startedAt_) : length(); }

void UIAnimation::SetTrigger(std::string_view name) {
    if (name != trigger) return;
    startedAt_ = Now();
    playing_ = true;
    // The first pose shows at once, whenever in the tick the trigger fires.
    Apply(0.0f);
}

void UIAnimation::OnLateFrame() {
    if (!playing_) return;
    const float at = elapsed();
    if (at >= length()) {
        playing_ = false;
        Apply(length());
    } else {
        Apply(at);
    }
}

void UIAnimation::Apply(float at) {
    // Looked up when first needed, so code may add the widgets after the animation.
    if (!rect_) rect_ = object().GetComponent<UIRect>();
    if (!group_) group_ = object().GetComponent<UIPanelGroup>();
    if (rect_ && !scale.keys.empty()) rect_->scale = scale.Evaluate(at);
    if (group_ && !alpha.keys.empty()) group_->alpha = alpha.Evaluate(at);
}

}  // namespace pulp
