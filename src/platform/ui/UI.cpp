#include "platform/ui/UI.h"

#include "platform/core/Engine.h"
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

PULP_REGISTER_COMPONENT(UIText);
PULP_REGISTER_COMPONENT(UIImage);
PULP_REGISTER_COMPONENT(UIRect);
PULP_REGISTER_COMPONENT(UIButton);
PULP_REGISTER_COMPONENT(UIPanelGroup);

}  // namespace pulp
