#include "camera_effects/ColorEffectScript.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Time.h"

PULP_REGISTER_COMPONENT(ColorEffectScript);

void ColorEffectScript::AwakeProc() {
    _canvasGroup = _effectVignette ? _effectVignette->GetComponent<pulp::UIPanelGroup>() : nullptr;
}

void ColorEffectScript::SetAlpha(float alpha) {
    _alpha = alpha;
    if (_canvasGroup) _canvasGroup->alpha = alpha;
}

void ColorEffectScript::SpecialBossEffect() {
    _specialBossScene = true;
    SetAlpha(1.0f);
    if (_effectVignette) _effectVignette->SetActive(true);
}

void ColorEffectScript::PowerUpEffect() {
    if (!_specialBossScene) StartRoutine(FadeCoroutine(0.0f, 1.0f, 0.5f));
}

void ColorEffectScript::DisableEffect() {
    if (!_specialBossScene) StartRoutine(FadeCoroutine(1.0f, 0.0f, 0.5f));
}

pulp::Routine ColorEffectScript::FadeCoroutine(float from, float to, float duration) {
    if (_effectVignette) _effectVignette->SetActive(true);
    float t = 0.0f;
    while (t < 1.0f) {
        SetAlpha(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        t += time().deltaTime / duration;
        co_await pulp::NextFrame{};
    }
    SetAlpha(to);
    if (to == 0.0f && _effectVignette) _effectVignette->SetActive(false);
}
