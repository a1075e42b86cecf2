#include "camera_effects/UIFader.h"

#include <algorithm>

#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(UIFader);

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
    if (!img) return;
    switch (fadeDir) {
        case FADE::FadeIn: StartRoutine(FadeCoroutine(1.0f, 0.0f, fadeDuration, StartDelay, true)); break;
        case FADE::FadeOut: StartRoutine(FadeCoroutine(0.0f, 1.0f, fadeDuration, StartDelay, false)); break;
    }
}

pulp::Routine UIFader::FadeCoroutine(float From, float To, float Duration, float StartDelay, bool DisableOnFinish) {
    co_await pulp::Wait(StartDelay);
    float t = 0.0f;
    pulp::Vec4 color = img->color;
    img->SetEnabled(true);
    img->color.a = From;
    while (t < 1.0f) {
        color.a = From + (To - From) * std::clamp(t, 0.0f, 1.0f);
        img->color = color;
        t += Duration > 0.0f ? time().deltaTime / Duration : 1.0f;
        co_await pulp::NextFrame{};
    }
    color.a = To;
    img->color = color;
    img->object().SetActive(!DisableOnFinish);
}
