#pragma once
// Fades a full-screen image in or out (scene transitions). Callers switch the
// fader's object on before calling Fade.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/UI.h"

class UIFader : public pulp::Component {
    PULP_COMPONENT(UIFader)
public:
    enum class FADE { FadeIn = 0, FadeOut = 1 };

    void VisitFields(pulp::FieldVisitor& v) override { v("img", img); }

    // FadeIn: covered to clear, then the image's object is switched off.
    // FadeOut: clear to covered, and the image stays on until the next scene.
    // A new fade replaces the one under way.
    void Fade(FADE fadeDir, float fadeDuration, float StartDelay);
    pulp::Routine FadeCoroutine(float From, float To, float Duration, float StartDelay, bool DisableOnFinish);

    pulp::UIImage* img = nullptr;
};
