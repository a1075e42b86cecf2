#include "camera_effects/Flicker.h"

#include <cmath>

#include "camera_effects/MathUtilities.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

PULP_REGISTER_COMPONENT(Flicker);
PULP_REGISTER_COMPONENT(DeactivateMe);

pulp::Routine Flicker::FlickerCoroutine(float delay) {
    co_await pulp::Wait{delay};
    float t = 0.0f;
    while (t < 1.0f) {
        const float rate = MathUtilities::Coserp(flickerSpeedStart, flickerSpeedEnd, t);
        const bool on = std::sin(static_cast<float>(time().time) * rate) < 0.0f;
        for (pulp::Object* o : GFX)
            if (o) o->SetActive(on);
        t += time().deltaTime / Duration;
        co_await pulp::NextFrame{};
    }
    object().SetActive(false);
}

void DeactivateMe::OnActivate() {
    CancelInvoke("DAME");
    Invoke("DAME", LifeTime, [this] { object().SetActive(false); });
}
