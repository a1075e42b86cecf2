/*
 * Drives the alpha of the panel group on its own object along a cosine, from 1 down to minAlpha
 * and back.
 */
#include "platform/ui/UIPulse.h"

#include <cmath>
#include <numbers>

#include "platform/core/Object.h"
#include "platform/ui/UI.h"

namespace pulp {

void UIPulse::OnFrame() {
    phase_ = std::fmod(phase_ + time().unscaledDeltaTime * rate, 1.0f);
    const float wave = 0.5f + 0.5f * Cos(phase_ * 2.0f * std::numbers::pi_v<float>);
    Apply(minAlpha + (1.0f - minAlpha) * wave);
}

void UIPulse::SetRunning(bool running) {
    SetEnabled(running);
    if (!running) Apply(1.0f);
    // Phase 0 is the crest of the wave, so the next run starts from full opacity.
    phase_ = 0.0f;
}

void UIPulse::Apply(float alpha) {
    if (auto* group = object().GetComponent<UIPanelGroup>()) group->alpha = alpha;
}

PULP_REGISTER_COMPONENT(UIPulse);

}  // namespace pulp
