/*
 * Runs a two-state switch: the stored state is read and lit at creation, and both the toggle and
 * the set action end in SetNow. That updates _ind before calling Apply, because the subclasses
 * save _ind.
 */
#include "front_end/SettingSwitch.h"

#include "front_end/ActionArgument.h"
#include "platform/core/Object.h"
#include "platform/ui/UILayout.h"

void SettingSwitch::OnCreate() {
    _ind = Stored();
    ShowSelected(_ind);
    auto& actions = pulp::UIActions::Of(scene());
    const std::string toggle = Action(), set = Action() + "Now";
    actions.Bind(this, toggle, [this] { OnClickEvent(); });
    actions.Bind(this, set, [this, set](const std::string& argument) {
        if (const auto onOff = ActionSwitchState(set, argument)) SetNow(*onOff);
    });
}

// All indicators go dark first, so a number outside the list leaves none lit.
void SettingSwitch::ShowSelected(int number) {
    for (pulp::Object* b : selectedBTN)
        if (b) b->SetActive(false);
    if (number >= 0 && number < static_cast<int>(selectedBTN.size()) && selectedBTN[number])
        selectedBTN[number]->SetActive(true);
}

void SettingSwitch::OnClickEvent() { SetNow(_ind == 0 ? 1 : 0); }

void SettingSwitch::SetNow(int OnOff) {
    _ind = OnOff;
    ShowSelected(OnOff);
    Apply();
}
