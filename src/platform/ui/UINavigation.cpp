/*
 * Moves one focus among the buttons that keys may reach, and presses the focused one. Each tick
 * builds the candidate list afresh, so the list and the pointers into it serve that tick only; the
 * focus handle and panelUp_ are what last between ticks. A tick does at most one thing: go back,
 * place a missing focus, move it, or press.
 */
#include "platform/ui/UINavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace pulp {

std::vector<UINavigation::Candidate> UINavigation::Candidates() {
    std::vector<Candidate> out;
    if (!UIPanels::Of(scene()).AnyOpen()) return out;
    const UIScreen screen = UIScreen::Of(kUIReferenceSize);
    ForEachUIElement(scene(), screen, [&](const UIElement& e) {
        // A label or picture below a button reports that same button, so only the element on the
        // button's own object counts; otherwise one button could be listed several times.
        if (!e.button || e.object != &e.button->object() || !e.object->activeInHierarchy()) return;
        if (!e.inPanel || !e.blocksInput || !e.interactable || !e.button->interactable ||
            e.alpha < kUIMinPressableAlpha)
            return;
        out.push_back({e.button, e.rect});
    });
    // A key reaches only what a finger could: a panel opened over a screen
    // keeps the screen's buttons under it out of reach.
    std::erase_if(out, [&](const Candidate& c) { return UIHitTest(scene(), c.rect.center(), screen).button != c.button; });
    return out;
}

const UINavigation::Candidate* UINavigation::Nearest(const std::vector<Candidate>& all, const Candidate& from,
                                                     Vec2 direction) {
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        if (c.button == from.button) continue;
        const Vec2 d = c.rect.center() - from.rect.center();
        const float along = glm::dot(d, direction);
        // Direction has length 1, so this is the sideways distance. For a button 30 right and 40
        // down, the Down key gives along 40, across 30 and score 55, which beats one straight
        // below at 60.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Within a cone of the direction; the nearest row or column first.
        if (along <= 1.0f || across > along * 2.0f) continue;
        const float score = along + 0.5f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    return best;
}

void UINavigation::Focus(UIButton* button) {
    // The old button is cleared first, so focusing the same button again leaves its flag set.
    if (UIButton* old = focused()) old->focused = false;
    focused_ = ComponentHandle<UIButton>(button);
    if (button) button->focused = true;
}

void UINavigation::OnFrame() {
    const std::vector<Candidate> all = Candidates();
    panelUp_ = !all.empty();
    const Input& in = input();
    if (in.GetKeyDown(KeyCode::Escape) || in.GetKeyDown(KeyCode::Backspace)) {
        // The topmost back button: the one drawn last.
        for (auto c = all.rbegin(); c != all.rend(); ++c)
            if (c->button->back) {
                c->button->Click();
                return;
            }
    }
    UIButton* current = focused();
    // With nothing focused, current is null and matches no candidate, since each candidate has a
    // button.
    const auto at = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.button == current; });
    if (at == all.end()) {
        // A panel opened (or its focused button went): its first button takes the focus.
        Focus(all.empty() ? nullptr : all.front().button);
        // Ending the tick here keeps an Enter pressed in the same tick from clicking a button that
        // was only just focused.
        return;
    }
    const std::pair<KeyCode, Vec2> moves[] = {
        {KeyCode::Left, {-1, 0}}, {KeyCode::Right, {1, 0}}, {KeyCode::Up, {0, -1}}, {KeyCode::Down, {0, 1}}};
    for (const auto& [key, direction] : moves)
        if (in.GetKeyDown(key))
            if (const Candidate* next = Nearest(all, *at, direction)) {
                Focus(next->button);
                return;
            }
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Z) || in.GetKeyDown(KeyCode::Space))
        current->Click();
}

PULP_REGISTER_COMPONENT(UINavigation);

}  // namespace pulp
