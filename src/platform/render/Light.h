#pragma once
// A light. A directional light shines along its object's +z (the sun, when the
// render settings name it); a point light lights what is within its range
// (muzzle flashes, the power-up glow).
#include "platform/core/Component.h"
#include "platform/core/Enum.h"
#include "platform/core/Math.h"

namespace pulp {

enum class LightType { Directional, Point };

}  // namespace pulp

PULP_ENUM_NAMES(pulp::LightType, "Directional", "Point");

namespace pulp {

class Light : public Component {
    PULP_COMPONENT(Light)
public:
    void VisitFields(FieldVisitor& v) override {
        v("lightType", type);
        v("color", color);
        v("intensity", intensity);
        v("range", range);
    }
    void OnCreate() override;
    void OnDestroy() override;

    // Where the light travels (directional lights).
    Vec3 direction() const;

    LightType type = LightType::Directional;
    Vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 8.0f;
};

}  // namespace pulp
