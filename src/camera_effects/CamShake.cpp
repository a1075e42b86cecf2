#include "camera_effects/CamShake.h"

#include <algorithm>

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

PULP_REGISTER_COMPONENT(CamShake);
PULP_REGISTER_COMPONENT(CamSlowMotionDelay);

int CamShake::getRandomValue() {
    static constexpr int kSigns[2] = {-1, 1};
    return kSigns[random().Range(0, 2)];
}

pulp::Routine CamShake::DoShake(float scale) {
    // A blow that shakes the screen is felt in the hand too, when the player wants it.
    if (DataFunctions::GetIntData(Config::PP_Haptic, 1) != 0)
        engine().Vibrate(std::clamp(scale * 2.5f, 0.0f, 1.0f), 0.06f + scale * 0.3f);
    // One draw per statement: the order of a call's arguments is the compiler's
    // choice, and the native and web builds choose differently.
    const float signX = static_cast<float>(getRandomValue());
    const float signY = static_cast<float>(getRandomValue());
    const float signZ = static_cast<float>(getRandomValue());
    const pulp::Vec3 rand(signX, signY, signZ);
    // Switched off, the camera stays put; the shake still draws its numbers,
    // so that the game's rolls stay in step with the option either way. (The
    // stage's edges follow the camera's view, so they no longer jitter with it.)
    const bool shown = DataFunctions::OptionOn(Config::PP_ScreenShake);
    float t = 0.0f;
    scale *= multiplier;
    // t grows by dt / time and the loop runs until t reaches time, so a shake
    // lasts time squared seconds; the curves are read over 0..time.
    while (t < shakeTime) {
        pulp::Vec3 offset(camShakeX.Evaluate(t), camShakeY.Evaluate(t), camShakeZ.Evaluate(t));
        offset *= scale;
        if (randomize) offset *= rand;
        if (shown) object().SetLocalPosition(offset);
        t += time().deltaTime / shakeTime;
        co_await pulp::NextFrame{};
    }
    object().SetLocalPosition(pulp::Vec3(0.0f));
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    if (!DataFunctions::OptionOn(Config::PP_SlowMotion)) return;
    engine().StartSlowMotion(slowMotionTimeScale, duration);
}
