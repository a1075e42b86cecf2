#include "camera_effects/Flicker.h"

#include <cmath>
#include <numbers>

#include "camera_effects/MathUtilities.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

PULP_REGISTER_COMPONENT(Flicker);

pulp::Routine Flicker::FlickerCoroutine(float delay) {
    co_await pulp::Wait{delay};
    // With flashes switched off (an accessibility option) nothing blinks: a
    // blink of 2 to 6 a second is the kind of flashing that option is for.
    const bool blink = DataFunctions::OptionOn(Config::PP_Flashes);
    float t = 0.0f;
    while (t < 1.0f) {
        const float rate = MathUtilities::Coserp(flickerSpeedStart, flickerSpeedEnd, t);
        const bool on = !blink || pulp::Sin(static_cast<float>(std::fmod(time().time * rate, 2.0 * std::numbers::pi))) < 0.0f;
        for (pulp::Object* o : GFX)
            if (o) o->SetActive(on);
        t += time().deltaTime / Duration;
        co_await pulp::NextFrame{};
    }
    object().SetActive(false);
}
