/*
 * Keeps the settings and lists the renderer reads in step with the scene's components, and
 * captures poses once per tick.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Light.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace pulp {

RenderSettings& RenderSettings::Of(Scene& scene) { return RenderWorld::Of(scene).settings; }

void RenderWorld::Add(Light* l) { lights_.push_back(l); }

void RenderWorld::CaptureTick() {
    const std::int64_t tick = scene_.engine().time().frameCount;
    // Hidden shapes are skipped, which leaves a gap in their ticks; `TickPose::At` sees it and
    // does not blend across it.
    for (MeshRenderer* r : renderers_)
        if (r->isActiveAndEnabled()) r->tickPose.Capture(r->ShapeToWorld(), tick);
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled())
            c->tickPose.Capture(c->RigidToWorld(), tick);
}

void RenderWorld::Remove(Light* l) {
    std::erase(lights_, l);
    // A sun that goes away must not be drawn from afterwards.
    if (settings.sun == l) settings.sun = nullptr;
}

// Replaces the settings whole, so anything written to them earlier is lost and the last
// environment created wins.
void RenderEnvironment::OnCreate() { RenderSettings::Of(scene()) = settings; }

PULP_REGISTER_COMPONENT(RenderEnvironment);

}  // namespace pulp
