#pragma once
// The joystick switch of the settings panel: toggles the stored layout "Dj"
// between 0 and 1 and shows the layout's label on the text among its children.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace pulp {
class UIText;
}

class DynmJoyOnOff : public pulp::Component {
    PULP_COMPONENT(DynmJoyOnOff)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_text", _text);
        v("texts", texts);
        v("_ind", _ind);
    }
    void OnCreate() override;

    void OnClickEvent();

    pulp::UIText* _text = nullptr;
    std::vector<std::string> texts;  // label per layout index
    int _ind = 0;

private:
    void ShowLabel();
};
