/*
 * Copies one record of levelLightSettings into the scene's render settings, picked by the saved
 * stage number. The checks on the list and the index come first, so a failed one logs a warning
 * and leaves the scene's look as it was.
 */
#include "camera_effects/LightSettingsManager.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/io/Log.h"
#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(LightSettingsManager);

using pulp::Log;

void LightSettingsManager::ApplyLightSettings() {
    if (levelLightSettings.empty()) {
        Log::Warning("No light settings assigned!");
        return;
    }
    const int i = DataFunctions::GetPlainIntData(Config::PP_CurrentSelectedStage, 0);
    // The saved number is a zero-based index: with three records, 0 to 2 pass and 3 is turned
    // away.
    if (i < 0 || i >= static_cast<int>(levelLightSettings.size())) {
        Log::Warning("No light settings configured for the current level!");
        return;
    }
    const LightSettings& r = levelLightSettings[i];
    pulp::RenderSettings& look = pulp::RenderSettings::Of(scene());
    // A missing sky keeps the scene's present one, whereas a missing sun below is still written
    // and replaces the old one.
    if (r.skyboxMaterial) {
        look.sky = r.skyboxMaterial;
        Log::Info("Skybox material applied: " + pulp::MaterialName(r.skyboxMaterial));
    } else {
        Log::Warning("Skybox material is null for the current level!");
    }
    look.sun = r.sunSource;
    if (r.sunSource)
        Log::Info("Sun source applied: " + r.sunSource->object().name());
    else
        Log::Warning("Sun source is null for the current level!");
    look.ambientMode = r.ambientMode;
    look.ambientLight = r.ambientLight;
    look.ambientIntensity = r.ambientIntensity;
    Log::Info("Environment lighting applied: " + std::string(pulp::EnumToString(r.ambientMode)));
    look.fog = r.enableFog;
    look.fogColor = r.fogColor;
    look.fogMode = r.fogMode;
    look.fogDensity = r.fogDensity;
    look.fogStartDistance = r.fogStartDistance;
    look.fogEndDistance = r.fogEndDistance;
    Log::Info(std::string("Fog settings applied. Fog enabled: ") + (r.enableFog ? "True" : "False"));
}
