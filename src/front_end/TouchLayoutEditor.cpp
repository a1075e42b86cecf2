/*
 * Shows one draggable preview for each on-screen control and edits a TouchLayout through them.
 * OnCreate binds the three actions, builds the previews, wires the sliders and draws once. From
 * then on each gesture changes layout_ or selected_ and calls Refresh, which redraws everything
 * from those two, so the widgets hold no state of their own. Drags and sliders change only the
 * copy in memory while they move; letting go writes it to storage.
 */
#include "front_end/TouchLayoutEditor.h"

#include <cctype>
#include <string>

#include "front_end/SavedTouchLayout.h"
#include "platform/core/Object.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"

PULP_REGISTER_COMPONENT(TouchLayoutEditor);

namespace {

using pulp::TouchControl;
using pulp::TouchLayout;
using pulp::Vec2;
using pulp::Vec4;

constexpr float kUnit = pulp::kUIReferenceSize.y;  // the layout's unit in reference pixels
constexpr Vec4 kSelection{1.0f, 0.62f, 0.1f, 1.0f};
// The HUD's pause button: a dark rounded square, drawn by the UI whatever the overlay's opacity.
constexpr float kPauseCorner = 20.0f / 42.0f;
constexpr float kPauseFont = 34.0f / 42.0f;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold.
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// The inverse of the sliders' mapping: 3 in a range of 2 to 6 gives 0.25. An empty range gives 0
// instead of dividing by zero.
float Fraction(float v, float lo, float hi) { return hi > lo ? (v - lo) / (hi - lo) : 0.0f; }

pulp::Object* Child(pulp::Scene& scene, const char* name, pulp::Object* parent) {
    pulp::Object* o = scene.CreateObject(name, parent);
    o->AddComponent<pulp::UIRect>();
    return o;
}

// Covers its parent, grown by `grow` reference pixels each side.
void Cover(pulp::UIRect& r, float grow = 0.0f) {
    // With the anchors on opposite corners, size is what is added to the parent's own size, so a
    // grow of 8 makes the rectangle 16 wider and 16 higher.
    r.anchorMin = Vec2(0.0f);
    r.anchorMax = Vec2(1.0f);
    r.size = Vec2(grow * 2.0f);
}

}  // namespace

void TouchLayoutEditor::OnCreate() {
    auto& actions = pulp::UIActions::Of(scene());
    actions.Bind(this, "ShowTouchLayout", [this] { Show(); });
    actions.Bind(this, "HideTouchLayout", [this] { Hide(); });
    actions.Bind(this, "ResetTouchLayout", [this] { Reset(); });
    Build();
    BindSliders();
    Refresh();
}

// Adds one preview per row of the control table, in table order, which Refresh relies on to pair
// them by index. Without _controls there are no previews, and only the sliders and their label
// work.
void TouchLayoutEditor::Build() {
    if (!_controls) return;
    for (const pulp::TouchControlInfo& info : pulp::TouchControlTable()) {
        Preview p;
        pulp::Object* o = scene().CreateObject(std::string(info.name), _controls);
        p.rect = o->AddComponent<pulp::UIRect>();
        p.body = o->AddComponent<pulp::UIImage>();
        o->AddComponent<pulp::UIDrag>();
        // Pause gets no ring, so its ring pointer stays null; the Pause branch of Refresh must not
        // touch it.
        if (info.control != TouchControl::Pause) {
            p.ring = Child(scene(), "Ring", o)->AddComponent<pulp::UIImage>();
            Cover(*p.ring->object().GetComponent<pulp::UIRect>());
        }
        // The stick has a knob and no label, the others a label and no knob. Refresh uses these
        // pointers unchecked, so its branches must match the ones here.
        if (info.control == TouchControl::Stick) {
            pulp::Object* knob = Child(scene(), "Knob", o);
            p.knobRect = knob->GetComponent<pulp::UIRect>();
            p.knob = knob->AddComponent<pulp::UIImage>();
        } else {
            pulp::Object* label = Child(scene(), "Label", o);
            Cover(*label->GetComponent<pulp::UIRect>());
            p.label = label->AddComponent<pulp::UIText>();
            p.label->text = std::string(info.label);
            p.label->bold = true;
        }
        pulp::Object* selection = Child(scene(), "Selected", o);
        Cover(*selection->GetComponent<pulp::UIRect>(), 8.0f);
        p.selection = selection->AddComponent<pulp::UIImage>();
        p.selection->color = kSelection;
        p.selection->ring = 4.0f;
        previews_.push_back(p);
        // Must follow the push_back, since Bind takes its object from previews_.back().
        Bind(info.control);
    }
}

// The handlers capture the control's value, not its Preview, because the previews move in memory
// as the vector grows.
void TouchLayoutEditor::Bind(TouchControl c) {
    auto* drag = previews_.back().rect->object().GetComponent<pulp::UIDrag>();
    drag->onDown = [this, c](const pulp::UIDrag::Touch& t) {
        selected_ = c;
        // Keeps the control from jumping to the finger. With the centre at (300, 200) and the
        // finger at (310, 190), grab_ is (-10, 10); a finger at (350, 190) then asks for a centre
        // of (340, 200).
        grab_ = layout_.Spot(c, t.screen.size).center - t.point;
        Refresh();
    };
    drag->onMove = [this, c](const pulp::UIDrag::Touch& t) {
        // Where the finger would put it; the layout keeps it on the screen and off the others.
        layout_.MoveTo(c, t.point + grab_, t.screen.size);
        Refresh();
    };
    drag->onUp = [this, c](const pulp::UIDrag::Touch& t) {
        layout_.MoveTo(c, t.point + grab_, t.screen.size);
        SaveTouchLayout(layout_);
        Refresh();
    };
}

void TouchLayoutEditor::BindSliders() {
    // Shared by both sliders as their release handler, so a slide causes one save and not one for
    // every step.
    const auto save = [this](const pulp::UIDrag::Touch&) { SaveTouchLayout(layout_); };
    if (_sizeSlider) {
        _sizeSlider->onChange = [this](const pulp::UIDrag::Touch& t) {
            // The slider runs from 0 to 1 over the selected control's own size range, so the same
            // position can mean different sizes for different controls.
            const float lo = TouchLayout::MinSize(selected_), hi = TouchLayout::MaxSize(selected_);
            layout_.Resize(selected_, lo + (hi - lo) * _sizeSlider->value, t.screen.size);
            Refresh();
        };
        _sizeSlider->onRelease = save;
    }
    if (_opacitySlider) {
        _opacitySlider->onChange = [this](const pulp::UIDrag::Touch&) {
            // The bottom of the slider is kMinOpacity, not zero, so the overlay can't be made
            // invisible here.
            layout_.SetOpacity(TouchLayout::kMinOpacity + (1.0f - TouchLayout::kMinOpacity) * _opacitySlider->value);
            Refresh();
        };
        _opacitySlider->onRelease = save;
    }
}

void TouchLayoutEditor::Show() {
    // Read again at each opening, because the stick arrangement may have been changed in the
    // settings since. It must come before Refresh, which draws from layout_.
    layout_ = SavedTouchLayout(ChosenArrangement());
    if (_settings) _settings->SetActive(false);
    if (_screen) _screen->SetActive(false);
    object().SetActive(true);
    Refresh();
}

// Saves nothing itself; the releases and Reset have already done so.
void TouchLayoutEditor::Hide() {
    object().SetActive(false);
    if (_screen) _screen->SetActive(true);
    if (_settings) _settings->SetActive(true);
}

void TouchLayoutEditor::Reset() {
    // Taken before layout_ is replaced, which would lose it.
    const float opacity = layout_.opacity();
    layout_ = TouchLayout::Default(ChosenArrangement());
    // The places and sizes go back; how strongly the overlay shows is a separate choice.
    layout_.SetOpacity(opacity);
    SaveTouchLayout(layout_);
    Refresh();
}

void TouchLayoutEditor::Refresh() {
    const float o = layout_.opacity();
    for (std::size_t i = 0; i < previews_.size(); ++i) {
        // Row i of the table belongs to preview i only because Build filled the list in the same
        // order.
        const pulp::TouchControlInfo& info = pulp::TouchControlTable()[i];
        const Preview& p = previews_[i];
        const TouchLayout::Place& place = layout_.place(info.control);
        PlaceOnScreen(*p.rect, place);
        const float r = place.size * kUnit;
        const pulp::Vec3 tint = info.tint;
        // The colours of the overlay in the level (UIRenderer::DrawTouchControls), at rest.
        if (info.control == TouchControl::Stick) {
            // Each alpha is scaled by the overlay's opacity: at 0.5 the body's 0.30 becomes 0.15
            // and the ring's 0.55 becomes 0.275.
            p.body->color = Vec4(0.05f, 0.05f, 0.08f, 0.30f * o);
            p.body->cornerRadius = r;
            p.ring->color = Vec4(1.0f, 1.0f, 1.0f, 0.55f * o);
            p.ring->cornerRadius = r;
            p.ring->ring = r * 0.04f;
            p.knobRect->size = Vec2(r * 0.9f);
            p.knob->color = Vec4(1.0f, 1.0f, 1.0f, 0.55f * o);
            // Half the knob's width of 0.9 r, which makes it a circle.
            p.knob->cornerRadius = r * 0.45f;
        } else if (info.control == TouchControl::Pause) {
            p.body->color = Vec4(0.0f, 0.0f, 0.0f, 0.5f);
            // Corner and type scale with the button: an r of 42 reference pixels gives a corner of
            // 20 and a font size of 34.
            p.body->cornerRadius = r * kPauseCorner;
            p.label->fontSize = r * kPauseFont;
        } else {
            p.body->color = Vec4(tint * 0.25f, 0.40f * o);
            p.body->cornerRadius = r;
            p.ring->color = Vec4(tint, 0.85f * o);
            p.ring->cornerRadius = r;
            p.ring->ring = r * 0.07f;
            p.label->fontSize = r * 0.36f;
            p.label->color = Vec4(1.0f, 1.0f, 1.0f, 0.95f * o);
        }
        // The extra 8 matches the 8 pixels by which Build grows the outline, so its curve stays
        // parallel to the control's edge.
        p.selection->cornerRadius = (info.control == TouchControl::Pause ? r * kPauseCorner : r) + 8.0f;
        p.selection->object().SetActive(info.control == selected_);
    }
    // Set from the layout each time, so the slider jumps to the right place when another control
    // is selected and shows the size the layout really holds.
    if (_sizeSlider)
        _sizeSlider->SetValue(Fraction(layout_.place(selected_).size, TouchLayout::MinSize(selected_),
                                       TouchLayout::MaxSize(selected_)));
    if (_opacitySlider) _opacitySlider->SetValue(Fraction(o, TouchLayout::kMinOpacity, 1.0f));
    if (_sizeLabel) _sizeLabel->text = Upper(pulp::InfoOf(selected_).name) + " SIZE";
}
