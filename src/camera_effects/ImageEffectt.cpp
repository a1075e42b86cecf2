/*
 * Colours a visible image from a gradient position worked out from game time alone, so no phase is
 * stored.
 */
#include "camera_effects/ImageEffectt.h"

#include <cmath>

#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(ImageEffectt);

float ImageEffectt::CyclePosition(double gameTime, float speed) {
    const double x = gameTime * speed;
    // Folds x into 0 to 2: 1 s at speed 3.5 gives x = 3.5, r = 1.5 and position 0.5.
    const double r = x - 2.0 * std::floor(x / 2.0);
    return static_cast<float>(1.0 - std::abs(r - 1.0));
}

void ImageEffectt::OnCreate() {
    if (!image) image = object().GetComponent<pulp::UIImage>();
}

void ImageEffectt::OnFrame() {
    if (!image || !image->object().activeInHierarchy()) return;
    image->color = ColorTransition.Evaluate(CyclePosition(time().time, speed));
}
