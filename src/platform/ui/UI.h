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
    }
    std::string sprite;
    Vec4 color{1.0f};
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;  // reference pixels; half the height makes a pill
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


}  // namespace pulp
