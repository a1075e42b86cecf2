#pragma once
// Where the UI widgets of a scene are on the screen, and which one a finger
// or the mouse is on. Drawing and input walk the same list in the same
// order, so what the player sees on top is what the player presses.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"

namespace pulp {

// The size a line of text takes when words may grow by `factor` (large
// text): as large as that, but never past its box's width or height, and
// never below `size`. `widthAtSize` is the line's width at `size`.
float GrownTextSize(float size, float factor, float widthAtSize, Vec2 box);

// `scale` is the parent's real pixels per reference pixel; the rect's own
// scale then sizes it about its pivot.
ScreenRect ResolveRect(const UIRect& rect, const ScreenRect& parent, float scale);

// One object of the UI as it stands this frame.
struct UIElement {
    Object* object = nullptr;
    ScreenRect rect;
    float scale = 1.0f;        // real pixels per reference pixel here: the screen's times every UIRect scale on and above it
    float turn = 0.0f;         // degrees about the screen axis, counter-clockwise as seen: its text is drawn turned
    float alpha = 1.0f;        // product of the panel groups above it
    bool interactable = true;  // every group above it lets its buttons press
    bool blocksInput = true;   // every group above it takes input
    bool inPanel = false;      // some panel group is above it (or on it)
    UIButton* button = nullptr;  // the button it belongs to (on it or above it)
    UIDrag* drag = nullptr;      // what a finger held on it drags (on it or above it)
    UIText* text = nullptr;
    UIImage* image = nullptr;
};

// Every active UI object in draw order (parents before children, siblings in
// order). A UI object is a root or the child of one: below an object with no
// UI component nothing is looked for.
void ForEachUIElement(Scene& scene, const UIScreen& screen, const std::function<void(const UIElement&)>& visit);

struct UIHit {
    UIButton* button = nullptr;  // the button under the point that may be pressed
    UIDrag* drag = nullptr;      // or the drag under it that may be dragged
    ScreenRect dragRect;         // that drag's rectangle
    bool consumed = false;       // the UI took the point (a button, or a panel's picture)
};
// The one hit test of the UI, for touches and mouse clicks alike.
UIHit UIHitTest(Scene& scene, const Vec2& point, const UIScreen& screen);

// Below this alpha a button is too faint to be pressed by keys.
inline constexpr float kUIMinPressableAlpha = 0.05f;

// The scene's panel groups. Keys reach only buttons in an open panel, so a
// frame with none open (most frames of a fight) needs no walk of the UI.
class UIPanels : public SceneSystem {
public:
    explicit UIPanels(Scene&) {}
    static UIPanels& Of(Scene& scene) { return scene.System<UIPanels>(); }
    void Add(UIPanelGroup* group) { groups_.push_back(group); }
    void Remove(UIPanelGroup* group) { std::erase(groups_, group); }
    // A group on, seen and pressable: one that may hold a button keys reach.
    bool AnyOpen() const;

private:
    std::vector<UIPanelGroup*> groups_;
};

// Named actions that buttons call ("Pause", "Resume"). A binding belongs to a
// component; one whose component has gone is never called.
class UIActions : public SceneSystem {
public:
    explicit UIActions(Scene& scene) : scene_(scene) {}
    static UIActions& Of(Scene& scene) { return scene.System<UIActions>(); }
    void Bind(const Component* owner, std::string action, std::function<void()> call);
    // An action that reads the button's argument ("-1", "2", a scene name).
    void Bind(const Component* owner, std::string action, std::function<void(const std::string&)> call);
    void Unbind(const Component* owner);
    // False when no live binding has that name.
    bool Invoke(std::string_view action, const std::string& argument = {});

private:
    struct Binding {
        const Component* owner;      // for Unbind only; never read through
        ObjectHandle ownerObject;    // whether the owner still lives
        std::string action;
        std::function<void(const std::string&)> call;
    };
    Scene& scene_;
    std::vector<Binding> bindings_;
};


// Presses and releases of buttons by pointer (each finger, and the mouse).
// A click is a release over the same button the pointer went down on. A
// pointer that went down on a drag is that drag's until it comes up.
class UIPointers {
public:
    // True when the UI takes this pointer (it must not reach the touch controls).
    bool Down(Scene& scene, int pointer, const Vec2& point, const UIScreen& screen);
    // True when the pointer is the UI's.
    bool Move(Scene& scene, int pointer, const Vec2& point, const UIScreen& screen);
    // True when the pointer was the UI's. `clicking` hears of a button just
    // before the release clicks it.
    bool Up(Scene& scene, int pointer, const Vec2& point, const UIScreen& screen,
            const std::function<void(const UIButton&)>& clicking = {});
    bool Owns(int pointer) const { return pointers_.contains(pointer); }
    // Every pointer lets go (a drag ends where it last was).
    void Clear(Scene* scene);

private:
    struct Press {
        std::uint64_t scene = 0;            // serial of the scene it began in
        ComponentHandle<UIButton> button;   // empty: a panel took the touch
        ComponentHandle<UIDrag> drag;
        UIDrag::Touch last;                 // where the drag's finger was last
    };
    std::map<int, Press> pointers_;
};

}  // namespace pulp
