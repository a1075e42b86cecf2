#include "platform/ui/UI.h"

#include <algorithm>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/UILayout.h"

namespace pulp {

void UIButton::Click() {
    // A click may come between ticks (a tap, a test, a bot): a button that
    // leaves the level must not free the scene it is pressed in, itself included.
    Engine::SceneChangesWait wait(engine());
    ++clickCount;
    if (onClick) onClick();
    if (!action.empty())
        if (auto* actions = scene().FindSystem<UIActions>()) actions->Invoke(action, argument);
}

void UIPanelGroup::OnCreate() { UIPanels::Of(scene()).Add(this); }

void UIPanelGroup::OnDestroy() {
    if (auto* panels = scene().FindSystem<UIPanels>()) panels->Remove(this);
}

bool UIPanels::AnyOpen() const {
    // The walk multiplies alphas and ANDs the flags down the tree, so a button
    // no group passes here could not pass there either.
    return std::any_of(groups_.begin(), groups_.end(), [](const UIPanelGroup* g) {
        return g->enabled() && g->object().activeInHierarchy() && g->alpha >= kUIMinPressableAlpha &&
               g->blocksInput && g->interactable;
    });
}

void UISlider::OnCreate() {
    auto* drag = object().GetComponent<UIDrag>();
    if (!drag) throw ContentError("", object().name() + "/UISlider", "a slider needs a UIDrag on its object");
    drag->onDown = drag->onMove = [this](const UIDrag::Touch& t) { Follow(t); };
    drag->onUp = [this](const UIDrag::Touch& t) {
        Follow(t);
        if (onRelease) onRelease(t);
    };
    Show();
}

void UISlider::SetValue(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    Show();
}

void UISlider::Follow(const UIDrag::Touch& t) {
    const float width = t.rect.size().x;
    if (width <= 0.0f) return;
    const float v = std::clamp((t.point.x - t.rect.min.x) / width, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    Show();
    if (onChange) onChange(t);
}

void UISlider::Show() {
    if (_knob) _knob->anchorMin.x = _knob->anchorMax.x = value;
    if (_fill) _fill->fillAmount = value;
}

PULP_REGISTER_COMPONENT(UIText);
PULP_REGISTER_COMPONENT(UIImage);
PULP_REGISTER_COMPONENT(UIRect);
PULP_REGISTER_COMPONENT(UIButton);
PULP_REGISTER_COMPONENT(UIPanelGroup);
PULP_REGISTER_COMPONENT(UIDrag);
PULP_REGISTER_COMPONENT(UISlider);

}  // namespace pulp
