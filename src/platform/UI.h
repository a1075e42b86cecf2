#pragma once
// UI widgets as data: the renderer draws them, the game writes them. They live
// on objects of the overlay like any other component.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace pulp {

class UIText : public Component {
    PULP_COMPONENT(UIText)
public:
    void VisitFields(FieldVisitor& v) override {
        v("text", text);
        v("color", color);
        v("fontSize", fontSize);
    }
    std::string text;
    Vec4 color{1.0f};
    float fontSize = 24.0f;
};

// A picture (resource path) tinted by a colour; fillAmount 0..1 fills it from the left.
class UIImage : public Component {
    PULP_COMPONENT(UIImage)
public:
    void VisitFields(FieldVisitor& v) override {
        v("sprite", sprite);
        v("color", color);
        v("fillAmount", fillAmount);
    }
    std::string sprite;
    Vec4 color{1.0f};
    float fillAmount = 1.0f;
};

}  // namespace pulp
