/*
 * Holds the lighting records and applies one when the component first becomes active. The list is
 * filled through VisitFields, so it has to be in place before OnFirstActive runs. A later call to
 * ApplyLightSettings reads the stage number afresh.
 */
#pragma once
// Gives the level scene the look of the stage chosen in the stage selection:
// sky, sun, ambient light and fog, one record per stage.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

// Left at its defaults, a record gives flat ambient light and no fog. The fog values are copied
// even while enableFog is false.
struct LightSettings {
    pulp::MaterialRef skyboxMaterial;
    pulp::Light* sunSource = nullptr;
    pulp::AmbientMode ambientMode = pulp::AmbientMode::Flat;
    pulp::Vec4 ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    float ambientIntensity = 1.0f;
    pulp::Vec4 fogColor{0.5f, 0.5f, 0.55f, 1.0f};
    pulp::FogMode fogMode = pulp::FogMode::Linear;
    float fogDensity = 0.02f;
    float fogStartDistance = 10.0f;
    float fogEndDistance = 80.0f;
    bool enableFog = false;

    void VisitFields(pulp::FieldVisitor& v) {
        v("skyboxMaterial", skyboxMaterial);
        v("sunSource", sunSource);
        v("ambientMode", ambientMode);
        v("ambientLight", ambientLight);
        v("ambientIntensity", ambientIntensity);
        v("fogColor", fogColor);
        v("fogMode", fogMode);
        v("fogDensity", fogDensity);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
        v("enableFog", enableFog);
    }
};

class LightSettingsManager : public pulp::Component {
    PULP_COMPONENT(LightSettingsManager)
public:
    void VisitFields(pulp::FieldVisitor& v) override { v("levelLightSettings", levelLightSettings); }
    void OnFirstActive() override { ApplyLightSettings(); }
    void ApplyLightSettings();

    // The position in the list is the stage number, so reordering records changes which stage gets
    // which look.
    std::vector<LightSettings> levelLightSettings;
};
