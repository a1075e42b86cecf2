/*
 * Fills in missing settings, then waits for whichever comes first: the timer, a key or the skip
 * button. All three meet in LoadNow, which lets only the first through.
 */
#include "front_end/SplashScene.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/UILayout.h"

PULP_REGISTER_COMPONENT(SplashScene);

namespace {
constexpr float kSplashSeconds = 3.0f;
constexpr int kFrameRate = 60;
}  // namespace

void SplashScene::OnFirstActive() {
    {
        DataFunctions::Batch batch;
        // Only a missing key gets the default 1, so a setting the player switched off stays off.
        for (std::string_view key : {Config::PP_Sound, Config::PP_Music, Config::PP_Haptic})
            if (!DataFunctions::HasData(key)) DataFunctions::SaveData(key, 1);
    }
    engine().SetTargetFrameRate(kFrameRate);
    // Bound only now, so the settings exist before anything can leave the splash.
    pulp::UIActions::Of(scene()).Bind(this, "SkipSplash", [this] { LoadNow(); });
    CallLoadScene();
}

void SplashScene::OnFrame() {
    if (input().GetAnyKeyDown()) LoadNow();
}

void SplashScene::CallLoadScene() { StartRoutine(WaitAndLoad()); }

pulp::Routine SplashScene::WaitAndLoad() {
    co_await pulp::Wait{kSplashSeconds};
    LoadNow();
}

void SplashScene::LoadNow() {
    // The flag stops a second load when, say, a key and the skip button arrive together.
    if (_loading) return;
    _loading = true;
    engine().LoadScene(levelName);
}
