#include "camera_effects/UIFader.h"

#include "camera_effects/MathUtilities.h"
#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(UIFader);

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
    if (!img) return;
    // A new fade replaces one under way: a fade-out asked for during the
    // opening fade-in must not be undone, nor switched off when the fade-in ends.
    StopAllRoutines();
    switch (fadeDir) {
        case FADE::FadeIn: StartRoutine(FadeCoroutine(1.0f, 0.0f, fadeDuration, StartDelay, true)); break;
        case FADE::FadeOut: StartRoutine(FadeCoroutine(0.0f, 1.0f, fadeDuration, StartDelay, false)); break;
        default: break;
    }
}

pulp::Routine UIFader::FadeCoroutine(float From, float To, float Duration, float StartDelay, bool DisableOnFinish) {
    co_await pulp::Wait{StartDelay};
    if (!img) co_return;
    float t = 0.0f;
    const pulp::Vec4 color = img->color;
    const auto withAlpha = [&](float a) { return pulp::Vec4(pulp::Vec3(color), a); };
    img->SetEnabled(true);
    img->color = withAlpha(From);
    while (t < 1.0f) {
        img->color = withAlpha(MathUtilities::Lerp(From, To, MathUtilities::Clamp01(t)));
        t += time().deltaTime / Duration;
        co_await pulp::NextFrame{};
    }
    img->color = withAlpha(To);
    img->object().SetActive(!DisableOnFinish);
}
