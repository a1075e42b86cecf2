/*
 * Keeps each light in its scene's RenderWorld from creation to destruction; the direction is read
 * from the object's forward on each call.
 */
#include "platform/Light.h"

#include "platform/Object.h"
#include "platform/RenderSettings.h"
#include "platform/Scene.h"

namespace pulp {

Vec3 Light::direction() const { return object().forward(); }

void Light::OnCreate() { RenderWorld::Of(scene()).Add(this); }

void Light::OnDestroy() {
    if (auto* world = scene().FindSystem<RenderWorld>()) world->Remove(this);
}

PULP_REGISTER_COMPONENT(Light);

}  // namespace pulp
