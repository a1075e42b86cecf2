/*
 * Shows or hides a text by the sign of a sine of game time, checked once per frame.
 */
#include "camera_effects/ButtonFlicker.h"

#include <cmath>
#include <numbers>

PULP_REGISTER_COMPONENT(ButtonFlicker);

void ButtonFlicker::Show(bool shown) {
    if (buttonText) buttonText->SetEnabled(shown);
}

pulp::Routine ButtonFlicker::ButtonFlickerCoroutine() {
    float t = 0.0f;
    while (t < flickerDuration) {
        // Wrapping to one turn before narrowing to float keeps the sine precise when game time is
        // large.
        Show(pulp::Sin(static_cast<float>(std::fmod(time().time * flickerSpeed, 2.0 * std::numbers::pi))) > 0.0f);
        t += time().deltaTime;
        co_await pulp::NextFrame{};
    }
    Show(true);
}
