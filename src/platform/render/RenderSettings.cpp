#include "platform/render/RenderSettings.h"

#include "platform/render/Light.h"

namespace pulp {

RenderSettings& RenderSettings::Of(Scene& scene) { return RenderWorld::Of(scene).settings; }

void RenderWorld::Add(Light* l) { lights_.push_back(l); }

void RenderWorld::Remove(Light* l) {
    std::erase(lights_, l);
    // A sun that goes away must not be drawn from afterwards.
    if (settings.sun == l) settings.sun = nullptr;
}

void RenderEnvironment::OnCreate() { RenderSettings::Of(scene()) = settings; }

PULP_REGISTER_COMPONENT(RenderEnvironment);

}  // namespace pulp
