#pragma once
// The quit-confirmation panel of the home screen: opens and closes it, and
// quits. It does not watch the back key itself: the screen marks its exit
// button and the panel's "no" button as back buttons bound to
// "OpenCloseMenu", and the UI navigation presses the topmost reachable back
// button. So the back key still opens and closes the panel, and a settings
// panel open on top takes the back key first instead of both reacting.
#include "platform/core/Component.h"

class ExitGameScr : public pulp::Component {
    PULP_COMPONENT(ExitGameScr)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_menu", _menu);
        v("currentTimeScale", currentTimeScale);
    }
    void OnCreate() override;

    void OpenCloseMenu();
    void ExitGame();

    pulp::Object* _menu = nullptr;
    float currentTimeScale = 1.0f;  // the time scale before the panel opened
};
