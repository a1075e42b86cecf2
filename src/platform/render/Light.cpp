/*
 * Lists a light in its scene's render world while it exists; teardown only looks that world up, as
 * it may be gone.
 */
#include "platform/render/Light.h"

#include "platform/core/Object.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Scene.h"

namespace pulp {

Vec3 Light::direction() const { return object().forward(); }

void Light::OnCreate() { RenderWorld::Of(scene()).Add(this); }

void Light::OnDestroy() {
    if (auto* world = scene().FindSystem<RenderWorld>()) world->Remove(this);
}

PULP_REGISTER_COMPONENT(Light);

}  // namespace pulp
