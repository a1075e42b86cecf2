#pragma once
// Keyboard and gamepad reach the buttons of an open panel: the arrows or the
// d-pad move a visible focus to the nearest button that way, Enter, Z or the
// gamepad's A press it. Only buttons inside a shown panel take part, so in
// play the arrows keep walking the fighter.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UILayout.h"

namespace pulp {

class UINavigation : public Component {
    PULP_COMPONENT(UINavigation)
public:
    void OnFrame() override;
    void OnDeactivate() override {
        Focus(nullptr);
        panelUp_ = false;
    }
    UIButton* focused() const { return focused_.Get(scene()); }
    // Whether a shown panel had buttons at the last tick (the touch overlay makes way then).
    bool panelUp() const { return panelUp_; }

    struct Candidate {
        UIButton* button;
        ScreenRect rect;
    };
    // The buttons a key may reach now, in draw order.
    std::vector<Candidate> Candidates();
    // The nearest candidate from `from` in a direction (x right, y down); null when none lies that way.
    static const Candidate* Nearest(const std::vector<Candidate>& all, const Candidate& from, Vec2 direction);

private:
    void Focus(UIButton* button);
    ComponentHandle<UIButton> focused_;
    bool panelUp_ = false;
};

}  // namespace pulp
