/*
 * Toggles the quit panel, hidden from the start, and ends the game on request.
 */
#include "front_end/ExitGameScr.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/UILayout.h"

PULP_REGISTER_COMPONENT(ExitGameScr);

void ExitGameScr::OnCreate() {
    if (_menu) _menu->SetActive(false);
    auto& actions = pulp::UIActions::Of(scene());
    actions.Bind(this, "OpenCloseMenu", [this] { OpenCloseMenu(); });
    actions.Bind(this, "ExitGame", [this] { ExitGame(); });
}

void ExitGameScr::OpenCloseMenu() {
    if (!_menu) return;
    // The panel's own active flag tells open from closed, so there is no second flag to keep in
    // step and each opening records the time scale its closing restores.
    if (_menu->activeSelf()) {
        _menu->SetActive(false);
        engine().SetTimeScale(currentTimeScale);
    } else {
        // Opening leaves the time scale as it is; closing puts back what it was.
        currentTimeScale = time().timeScale;
        _menu->SetActive(true);
    }
}

void ExitGameScr::ExitGame() { engine().Quit(); }
