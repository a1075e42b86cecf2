#pragma once
// UI widgets as data: the renderer draws them, the game writes them. They live
// on objects of the overlay like any other component.
//
// Layout: a UIRect places its object inside its parent's rectangle (the
// screen at the top). Offsets and sizes are in reference pixels of a
// 1280 x 720 screen, scaled by one factor to fit the real one, so a layout
// holds on any aspect ratio; anchors stretch or pin to the parent's sides.
// Screen coordinates run from the top left, y down. An object without a
// UIRect fills its parent's rectangle. Later objects draw on top.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Enum.h"
#include "platform/core/Math.h"

namespace pulp {

enum class TextAlignment { Left, Center, Right };

}  // namespace pulp

PULP_ENUM_NAMES(pulp::TextAlignment, "Left", "Center", "Right");

namespace pulp {

// The screen every UI layout is written for; one scale factor fits it to the real screen.
inline constexpr Vec2 kUIReferenceSize{1280.0f, 720.0f};

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

struct UIScreen {
    Vec2 size{kUIReferenceSize};
    float scale = 1.0f;  // real pixels per reference pixel
    // The reference screen shrinks or grows until it fits inside the real one.
    static UIScreen Of(Vec2 pixels);
    ScreenRect rect() const { return {Vec2(0.0f), size}; }
};

class UIText : public Component {
    PULP_COMPONENT(UIText)
public:
    void VisitFields(FieldVisitor& v) override {
        v("text", text);
        v("color", color);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("bold", bold);
        v("shadow", shadow);
        v("bestFit", bestFit);
    }
    std::string text;
    Vec4 color{1.0f};
    float fontSize = 24.0f;  // reference pixels
    bool bestFit = false;    // a line wider than its rectangle shrinks until it fits
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    bool shadow = true;  // a soft drop shadow keeps text readable over the street
};

// A picture (resource path) tinted by a colour; fillAmount 0..1 fills it from
// the left. With no sprite it is a solid rectangle of its colour.
class UIImage : public Component {
    PULP_COMPONENT(UIImage)
public:
    void VisitFields(FieldVisitor& v) override {
        v("sprite", sprite);
        v("color", color);
        v("fillAmount", fillAmount);
        v("cornerRadius", cornerRadius);
        v("ring", ring);
    }
    std::string sprite;
    Vec4 color{1.0f};
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;  // reference pixels; half the height makes a pill
    float ring = 0.0f;          // reference pixels: only an outline that thick; 0 fills it
};

// Where an object sits on the screen, relative to its parent's rectangle.
class UIRect : public Component {
    PULP_COMPONENT(UIRect)
public:
    void VisitFields(FieldVisitor& v) override {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("offset", offset);
        v("size", size);
        v("scale", scale);
    }
    Vec2 anchorMin{0.5f};  // 0..1 of the parent, from its top left
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};      // the point of this rectangle that sits at the anchor (+ offset)
    Vec2 offset{0.0f};     // reference pixels
    Vec2 size{100.0f};     // reference pixels, added to the span between the anchors
    // Grows or shrinks the rectangle about its pivot, with everything on and
    // below it (text size, corners, children), so a word can pop in place.
    float scale = 1.0f;
};

// A control the player presses. A click (press and release over the button)
// calls `onClick`, then whatever the scene's UIActions bind to `action`,
// handing it `argument` (the step of an arrow, the number of a stage).
class UIButton : public Component {
    PULP_COMPONENT(UIButton)
public:
    void VisitFields(FieldVisitor& v) override {
        v("interactable", interactable);
        v("action", action);
        v("argument", argument);
        v("back", back);
        v("pressedTint", pressedTint);
        v("disabledTint", disabledTint);
    }
    void OnDeactivate() override { pressed = false; }
    void Click();

    bool interactable = true;
    std::string action;
    std::string argument;
    // The back key (Escape, a phone's back, a gamepad's B) presses it when it
    // is the topmost such button a finger could reach: a panel's close button.
    bool back = false;
    Vec4 pressedTint{0.75f, 0.75f, 0.75f, 1.0f};   // multiplies the images of the button while held
    Vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.6f};
    bool pressed = false;  // held down by a finger or the mouse right now
    bool focused = false;  // where the keyboard or gamepad would press (drawn with a ring)
    int clickCount = 0;
    std::function<void()> onClick;
};

// A group of widgets faded together; it can also stop them taking input
// (a fading panel that must not be pressed) and catches touches on its
// images so that nothing below a shown panel reacts.
class UIPanelGroup : public Component {
    PULP_COMPONENT(UIPanelGroup)
public:
    void VisitFields(FieldVisitor& v) override {
        v("alpha", alpha);
        v("blocksInput", blocksInput);
        v("interactable", interactable);
    }
    float alpha = 1.0f;        // multiplies the alpha of everything below it
    bool blocksInput = true;   // false: touches pass through the whole group
    bool interactable = true;  // false: its buttons show but do not press

    void OnCreate() override;
    void OnDestroy() override;
};

// Follows a finger (or the mouse) held down on its rectangle or on anything
// below it: where it went down, each move, where it came up. Code sets the
// calls; a slider and the touch layout editor are made of it.
class UIDrag : public Component {
    PULP_COMPONENT(UIDrag)
public:
    struct Touch {
        Vec2 point{0.0f};  // screen pixels
        ScreenRect rect;   // the dragged object's rectangle as the finger went down
        UIScreen screen;
    };
    void VisitFields(FieldVisitor& v) override { v("interactable", interactable); }

    bool interactable = true;
    std::function<void(const Touch&)> onDown, onMove, onUp;
};

// A value from 0 to 1 set by dragging along it: the finger's place across
// its rectangle is the value. It moves `_knob` (its anchors) and fills
// `_fill` to the value, and tells `onChange` as the finger moves it and
// `onRelease` once it lets go, each with the finger's touch. Needs a UIDrag
// on its object.
class UISlider : public Component {
    PULP_COMPONENT(UISlider)
public:
    void VisitFields(FieldVisitor& v) override {
        v("value", value);
        v("_knob", _knob);
        v("_fill", _fill);
    }
    void OnCreate() override;
    void OnFrame() override { Show(); }
    // Sets the value from code (clamped), without telling anyone.
    void SetValue(float v);

    float value = 0.0f;
    UIRect* _knob = nullptr;
    UIImage* _fill = nullptr;
    std::function<void(const UIDrag::Touch&)> onChange, onRelease;

private:
    void Follow(const UIDrag::Touch& touch);
    void Show();
};


}  // namespace pulp
