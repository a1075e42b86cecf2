#include "front_end/Turntable.h"

#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(Turntable);

void Turntable::OnFrame() {
    const float degrees = degreesPerSecond * time().unscaledDeltaTime;
    const pulp::Quat turn = pulp::AngleAxis(glm::radians(degrees), pulp::Vec3(0.0f, 1.0f, 0.0f));
    // About the parent's vertical, so a tilted figure turns like a record, not a wheel.
    object().SetLocalRotation(glm::normalize(turn * object().localRotation()));
}
