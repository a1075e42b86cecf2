#include "camera_effects/ButtonFlicker.h"

#include <cmath>

PULP_REGISTER_COMPONENT(ButtonFlicker);

void ButtonFlicker::Show(bool shown) {
    if (buttonText) buttonText->SetEnabled(shown);
}

pulp::Routine ButtonFlicker::ButtonFlickerCoroutine() {
    float t = 0.0f;
    while (t < flickerDuration) {
        Show(std::sin(time().time * flickerSpeed) > 0.0);
        t += time().deltaTime;
        co_await pulp::NextFrame{};
    }
    Show(true);
}
