#pragma once
// The settings' touch layout editor: the on-screen controls drawn as they
// will be in the level, each dragged where the thumbs want it; a slider for
// the size of the one last touched, one for the opacity of the overlay;
// RESET (the default of the chosen stick arrangement) and DONE (back to the
// settings). The layout never lets a control off the screen or over another,
// and every change is saved as it is made.
//
// The controls are built under `_controls` when the editor is created, one
// object per control named after it ("Stick", "Punch", ... "Pause").
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/TouchLayout.h"

namespace pulp {
class UIImage;
class UIRect;
class UISlider;
class UIText;
}

class TouchLayoutEditor : public pulp::Component {
    PULP_COMPONENT(TouchLayoutEditor)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_settings", _settings);
        v("_screen", _screen);
        v("_controls", _controls);
        v("_sizeSlider", _sizeSlider);
        v("_opacitySlider", _opacitySlider);
        v("_sizeLabel", _sizeLabel);
    }
    void OnCreate() override;

    void Show();
    void Hide();
    void Reset();

    pulp::Object* _settings = nullptr;  // the panel it opens from and goes back to
    pulp::Object* _screen = nullptr;    // the screen's own buttons, hidden meanwhile: only the street stays behind
    pulp::Object* _controls = nullptr;
    pulp::UISlider* _sizeSlider = nullptr;
    pulp::UISlider* _opacitySlider = nullptr;
    pulp::UIText* _sizeLabel = nullptr;  // "PUNCH SIZE": which control the size slider sizes

    const pulp::TouchLayout& layout() const { return layout_; }
    pulp::TouchControl selected() const { return selected_; }

private:
    struct Preview {
        pulp::UIRect* rect = nullptr;
        pulp::UIImage* body = nullptr;
        pulp::UIImage* ring = nullptr;
        pulp::UIRect* knobRect = nullptr;
        pulp::UIImage* knob = nullptr;
        pulp::UIText* label = nullptr;
        pulp::UIImage* selection = nullptr;
    };
    void Build();
    void Bind(pulp::TouchControl c);
    void BindSliders();
    // Shows the layout as it stands: places, sizes, opacity, the selection, the sliders.
    void Refresh();

    pulp::TouchLayout layout_ = pulp::TouchLayout::Default(pulp::JoystickLayout::Fixed);
    pulp::TouchControl selected_ = pulp::TouchControl::Stick;
    pulp::Vec2 grab_{0.0f};  // from the finger to the dragged control's centre
    std::vector<Preview> previews_;
};
