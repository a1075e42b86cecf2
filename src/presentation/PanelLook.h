#pragma once
// How the end panels show an offer button: pressable at full opacity with the
// throb of the named children running, or greyed at half opacity and still.
#include <initializer_list>

#include "platform/core/Object.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIPulse.h"

inline void SetButtonOffer(pulp::UIButton* button, bool available, std::initializer_list<int> animatedChildren) {
    if (!button) return;
    button->interactable = available;
    pulp::Object& o = button->object();
    if (auto* group = o.GetComponent<pulp::UIPanelGroup>()) group->alpha = available ? 1.0f : 0.5f;
    for (int i : animatedChildren) {
        if (i < 0 || i >= static_cast<int>(o.children().size())) continue;
        if (auto* pulse = o.children()[static_cast<std::size_t>(i)]->GetComponent<pulp::UIPulse>())
            pulse->SetRunning(available);
    }
}
