#pragma once
// Fades a full-screen picture in or out: the black that covers a scene change.
#include "platform/core/Component.h"
#include "platform/core/Enum.h"
#include "platform/core/Routine.h"
#include "platform/ui/UI.h"

class UIFader : public pulp::Component {
    PULP_COMPONENT(UIFader)
public:
    enum class FADE { FadeIn = 0, FadeOut = 1 };

    void VisitFields(pulp::FieldVisitor& v) override { v("img", img); }
    // FadeIn: from covered to clear, then the picture's object goes off.
    // FadeOut: from clear to covered, and the picture stays. Callers switch
    // the fader's object on first.
    void Fade(FADE fadeDir, float fadeDuration, float StartDelay);
    pulp::Routine FadeCoroutine(float From, float To, float Duration, float StartDelay, bool DisableOnFinish);

    pulp::UIImage* img = nullptr;
};
