#include "platform/ui/UILayout.h"

#include <algorithm>
#include <utility>

#include "platform/core/Object.h"

namespace pulp {

float GrownTextSize(float size, float factor, float widthAtSize, Vec2 box) {
    float grown = size * factor;
    // A line's width grows with its size.
    if (widthAtSize > 0.0f && box.x > 0.0f) grown = std::min(grown, size * box.x / widthAtSize);
    if (box.y > 0.0f) grown = std::min(grown, box.y);
    return std::max(size, grown);
}

UIScreen UIScreen::Of(Vec2 pixels) {
    UIScreen s;
    s.size = glm::max(pixels, Vec2(1.0f));
    s.scale = std::min(s.size.x / kUIReferenceSize.x, s.size.y / kUIReferenceSize.y);
    return s;
}

ScreenRect ResolveRect(const UIRect& r, const ScreenRect& parent, float scale) {
    const Vec2 span = parent.size();
    const Vec2 aMin = parent.min + r.anchorMin * span;
    const Vec2 aMax = parent.min + r.anchorMax * span;
    const Vec2 size = ((aMax - aMin) + r.size * scale) * std::max(r.scale, 0.0f);
    const Vec2 at = aMin + (aMax - aMin) * r.pivot + r.offset * scale;
    ScreenRect out;
    out.min = at - size * r.pivot;
    out.max = out.min + size;
    return out;
}

namespace {

// By the registered name rather than dynamic_cast: the walk meets every
// component of every UI object each frame, and the UI types have no subtypes.
template <class T>
T* As(Component* c, std::string_view name) {
    return name == T::kTypeName ? static_cast<T*>(c) : nullptr;
}

void Visit(Object* o, const UIElement& parent, const UIScreen& screen,
           const std::function<void(const UIElement&)>& visit) {
    if (!o->activeSelf() || o->destroyed()) return;
    UIElement e = parent;
    e.object = o;
    e.text = nullptr;
    e.image = nullptr;
    bool any = false;
    for (const auto& c : o->components()) {
        Component* comp = c.get();
        const std::string_view name = comp->TypeName();
        if (!name.starts_with("UI")) continue;
        if (auto* r = As<UIRect>(comp, name)) {
            if (r->enabled()) {
                e.rect = ResolveRect(*r, parent.rect, parent.scale);
                e.scale = parent.scale * std::max(r->scale, 0.0f);
            }
            any = true;
        } else if (auto* t = As<UIText>(comp, name)) {
            if (t->enabled()) e.text = t;
            any = true;
        } else if (auto* i = As<UIImage>(comp, name)) {
            if (i->enabled()) e.image = i;
            any = true;
        } else if (auto* b = As<UIButton>(comp, name)) {
            if (b->enabled()) e.button = b;
            any = true;
        } else if (auto* d = As<UIDrag>(comp, name)) {
            if (d->enabled()) e.drag = d;
            any = true;
        } else if (auto* g = As<UIPanelGroup>(comp, name)) {
            if (g->enabled()) {
                e.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                e.interactable = e.interactable && g->interactable;
                e.blocksInput = e.blocksInput && g->blocksInput;
                e.inPanel = true;
            }
            any = true;
        }
    }
    // UI lives in trees of UI objects: the world's objects (fighters and their
    // skeletons, the street) hold none below them, and are not walked.
    if (!any) return;
    // The HUD tilts its hit words by turning their objects about the screen axis.
    e.turn = o->eulerAngles().z;
    visit(e);
    for (Object* child : o->children()) Visit(child, e, screen, visit);
}

}  // namespace

void ForEachUIElement(Scene& scene, const UIScreen& screen, const std::function<void(const UIElement&)>& visit) {
    UIElement top;
    top.rect = screen.rect();
    top.scale = screen.scale;
    // Copy: a visit must not be hurt by objects created while drawing.
    const std::vector<Object*> roots = scene.roots();
    for (Object* root : roots) Visit(root, top, screen, visit);
}

UIHit UIHitTest(Scene& scene, const Vec2& point, const UIScreen& screen) {
    UIHit hit;
    ForEachUIElement(scene, screen, [&](const UIElement& e) {
        // A group faded out entirely is not seen, so it neither covers nor presses.
        if (!e.blocksInput || e.alpha <= 0.0f || !e.rect.Contains(point)) return;
        const bool target = e.button || e.drag || (e.image && e.inPanel);
        if (!target) return;
        // Later elements are drawn on top, so the last target wins.
        hit.consumed = true;
        hit.button = (e.button && e.button->interactable && e.interactable) ? e.button : nullptr;
        hit.drag = (e.drag && e.drag->interactable && e.interactable) ? e.drag : nullptr;
    });
    // The rectangle of the drag's own object, not of the part of it the finger is on.
    if (hit.drag)
        ForEachUIElement(scene, screen, [&](const UIElement& e) {
            if (e.object == &hit.drag->object()) hit.dragRect = e.rect;
        });
    return hit;
}

void UIActions::Bind(const Component* owner, std::string action, std::function<void()> call) {
    Bind(owner, std::move(action), [call = std::move(call)](const std::string&) { call(); });
}

void UIActions::Bind(const Component* owner, std::string action, std::function<void(const std::string&)> call) {
    bindings_.push_back({owner, owner ? scene_.HandleOf(&owner->object()) : ObjectHandle{}, std::move(action),
                         std::move(call)});
}

void UIActions::Unbind(const Component* owner) {
    std::erase_if(bindings_, [&](const Binding& b) { return b.owner == owner; });
}

bool UIActions::Invoke(std::string_view action, const std::string& argument) {
    std::erase_if(bindings_, [&](const Binding& b) { return b.owner && !scene_.Resolve(b.ownerObject); });
    // Copy the calls first: an action may bind or unbind others.
    std::vector<std::function<void(const std::string&)>> calls;
    for (const Binding& b : bindings_)
        if (b.action == action) calls.push_back(b.call);
    for (auto& call : calls) call(argument);
    return !calls.empty();
}

bool UIPointers::Down(Scene& scene, int pointer, const Vec2& point, const UIScreen& screen) {
    const UIHit hit = UIHitTest(scene, point, screen);
    if (!hit.consumed) return false;
    Press press{scene.serial(), ComponentHandle<UIButton>(hit.button), ComponentHandle<UIDrag>(hit.drag),
                {point, hit.dragRect, screen}};
    pointers_[pointer] = press;
    if (hit.button) hit.button->pressed = true;
    if (hit.drag && hit.drag->onDown) hit.drag->onDown(press.last);
    return true;
}

bool UIPointers::Move(Scene& scene, int pointer, const Vec2& point, const UIScreen& screen) {
    const auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return false;
    Press& press = it->second;
    UIDrag* drag = press.scene == scene.serial() ? press.drag.Get(scene) : nullptr;
    if (!drag) return true;
    press.last.point = point;
    press.last.screen = screen;
    if (drag->onMove) drag->onMove(press.last);
    return true;
}

bool UIPointers::Up(Scene& scene, int pointer, const Vec2& point, const UIScreen& screen,
                    const std::function<void(const UIButton&)>& clicking) {
    const auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return false;
    Press press = it->second;
    pointers_.erase(it);
    if (press.scene != scene.serial()) return true;
    if (UIDrag* drag = press.drag.Get(scene)) {
        press.last.point = point;
        press.last.screen = screen;
        if (drag->onUp) drag->onUp(press.last);
    }
    UIButton* button = press.button.Get(scene);
    if (!button) return true;
    button->pressed = false;
    const UIHit hit = UIHitTest(scene, point, screen);
    if (hit.button == button) {
        if (clicking) clicking(*button);
        button->Click();
    }
    return true;
}

void UIPointers::Clear(Scene* scene) {
    // Copied first: an ended drag may touch the UI.
    const auto pointers = std::exchange(pointers_, {});
    for (const auto& [id, press] : pointers) {
        if (!scene || press.scene != scene->serial()) continue;
        if (UIButton* button = press.button.Get(*scene)) button->pressed = false;
        if (UIDrag* drag = press.drag.Get(*scene); drag && drag->onUp) drag->onUp(press.last);
    }
}

}  // namespace pulp
