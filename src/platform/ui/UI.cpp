#include "platform/ui/UI.h"

#include "platform/ui/UILayout.h"

namespace pulp {

void UIButton::Click() {
    ++clickCount;
    if (onClick) onClick();
    if (!action.empty())
        if (auto* actions = scene().FindSystem<UIActions>()) actions->Invoke(action);
}

PULP_REGISTER_COMPONENT(UIText);
PULP_REGISTER_COMPONENT(UIImage);
PULP_REGISTER_COMPONENT(UIRect);
PULP_REGISTER_COMPONENT(UIButton);
PULP_REGISTER_COMPONENT(UIPanelGroup);

}  // namespace pulp
