#pragma once
// A short one-shot animation of a UI object, started by a named trigger: the
// scale of the object's UIRect and the alpha of its UIPanelGroup follow two
// curves keyed in seconds since the trigger (the HUD's hit counter pops and
// fades on "Hit"). Firing the trigger again restarts it. Before its first
// trigger and after each run it holds the pose its curves end on, so a word
// written early stays unseen until its moment. An empty curve, or a missing
// rect or group, leaves that part as it is.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/ui/UI.h"

namespace pulp {

class UIAnimation : public Component {
    PULP_COMPONENT(UIAnimation)
public:
    void VisitFields(FieldVisitor& v) override {
        v("trigger", trigger);
        v("scale", scale);
        v("alpha", alpha);
        v("unscaledTime", unscaledTime);
    }
    // Takes the rest pose before the first frame it is seen in.
    void OnFirstActive() override;
    // After animation events, so a pop asked for by a blow this tick already shows.
    void OnLateFrame() override;

    // Starts the run when `name` is this animation's trigger; other names do nothing.
    void SetTrigger(std::string_view name);
    bool playing() const { return playing_; }
    // Seconds of one run: the last key of either curve.
    float length() const;
    // Seconds since the trigger on the clock this animation runs on.
    float elapsed() const;

    std::string trigger = "Hit";
    Curve scale;  // UIRect scale over seconds since the trigger
    Curve alpha;  // UIPanelGroup alpha over seconds since the trigger
    // Real time, for menus that animate while the game is paused; game time by default.
    bool unscaledTime = false;

private:
    double Now() const;
    void Apply(float at);

    UIRect* rect_ = nullptr;
    UIPanelGroup* group_ = nullptr;
    double startedAt_ = 0.0;
    bool playing_ = false;
};

}  // namespace pulp
