/*
 * Colours a visible text through ImageEffectt::CyclePosition, so a text and an image of equal
 * speed and gradient stay in step.
 */
#include "camera_effects/TextEffect.h"

#include "camera_effects/ImageEffectt.h"
#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(TextEffect);

void TextEffect::OnFirstActive() {
    if (!text) text = object().GetComponent<pulp::UIText>();
}

void TextEffect::OnFrame() {
    if (!text || !text->object().activeInHierarchy()) return;
    text->color = ColorTransition.Evaluate(ImageEffectt::CyclePosition(time().time, speed));
}
