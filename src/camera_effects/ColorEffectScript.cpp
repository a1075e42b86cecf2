/*
 * Drives a vignette through two parts of one object: the panel group's alpha and the image
 * effect's colour gradient. AwakeProc must find both first, since the other methods skip whichever
 * is null. The special boss flag decides whether power-up mode fades the vignette or only swaps
 * its colours.
 */
#include "camera_effects/ColorEffectScript.h"

#include "camera_effects/ImageEffectt.h"
#include "camera_effects/MathUtilities.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

PULP_REGISTER_COMPONENT(ColorEffectScript);

void ColorEffectScript::VisitFields(pulp::FieldVisitor& v) {
    v("_effectVignette", _effectVignette);
    v("_canvasGroup", _canvasGroup);
    v("_imageEffectt", _imageEffectt);
    v("_specialBoss", _specialBoss);
    v("_powerUp", _powerUp);
    v("_specialBossScene", _specialBossScene);
}

void ColorEffectScript::AwakeProc() {
    _canvasGroup = _effectVignette ? _effectVignette->GetComponent<pulp::UIPanelGroup>() : nullptr;
    _imageEffectt = _effectVignette ? _effectVignette->GetComponent<ImageEffectt>() : nullptr;
}

namespace {
// The flashes option: switched off, the vignette never shows.
bool FlashesOn() { return DataFunctions::OptionOn(Config::PP_Flashes); }
}  // namespace

void ColorEffectScript::SetAlpha(float alpha) {
    // The option is read on every call, so a change made during a fade shows at its next step.
    if (_canvasGroup) _canvasGroup->alpha = FlashesOn() ? alpha : 0.0f;
}

void ColorEffectScript::Cycle(const pulp::Gradient& colors, float speed) {
    if (!_imageEffectt) return;
    _imageEffectt->ColorTransition = colors;
    _imageEffectt->speed = speed;
}

void ColorEffectScript::SpecialBossEffect() {
    // Nothing in these methods clears the flag, so from here on power-ups leave the alpha alone.
    _specialBossScene = true;
    Cycle(_specialBoss, 1.0f);
    SetAlpha(1.0f);
    if (_effectVignette) _effectVignette->SetActive(FlashesOn());
}

void ColorEffectScript::PowerUpEffect() {
    // The special boss vignette is already up; only its colours change.
    if (!_specialBossScene) StartRoutine(FadeCoroutine(0.0f, 1.0f, 0.5f));
    Cycle(_powerUp, 1.6f);
}

void ColorEffectScript::DisableEffect() {
    if (!_specialBossScene)
        StartRoutine(FadeCoroutine(1.0f, 0.0f, 0.5f));
    else
        Cycle(_specialBoss, 1.0f);  // the vignette stays for the whole level
}

pulp::Routine ColorEffectScript::FadeCoroutine(float From, float To, float Duration) {
    if (_effectVignette) _effectVignette->SetActive(FlashesOn());
    float t = 0.0f;
    // Here t is the fraction done, not seconds: with Duration 0.5, a frame of 0.1 s adds 0.2.
    while (t < 1.0f) {
        SetAlpha(MathUtilities::Lerp(From, To, MathUtilities::Clamp01(t)));
        t += time().deltaTime / Duration;
        co_await pulp::NextFrame{};
    }
    // The loop's last step uses a t below 1, so the exact end value is set here.
    SetAlpha(To);
    if (To == 0.0f && _effectVignette) _effectVignette->SetActive(false);
}
