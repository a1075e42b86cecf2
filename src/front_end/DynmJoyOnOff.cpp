/*
 * Flips the saved joystick layout between 0 and 1 on each press and shows the matching label.
 * JoystickSetup reads the same saved value to choose its arrangement.
 */
#include "front_end/DynmJoyOnOff.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(DynmJoyOnOff);

void DynmJoyOnOff::OnCreate() {
    if (!_text) _text = object().GetComponentInChildren<pulp::UIText>(true);
    _ind = DataFunctions::GetIntData(Config::PP_DynmJoy);
    ShowLabel();
    pulp::UIActions::Of(scene()).Bind(this, "DynmJoyOnOff", [this] { OnClickEvent(); });
}

void DynmJoyOnOff::OnClickEvent() {
    // Whatever is not 0 goes to 0, so a saved 3 is back in range after one press.
    _ind = _ind == 0 ? 1 : 0;
    DataFunctions::SaveData(Config::PP_DynmJoy, _ind);
    ShowLabel();
    if (auto* noise = scene().FindComponent<MakeNoise>(true)) noise->PlaySFX(Sounds::CharSelect);
}

void DynmJoyOnOff::ShowLabel() {
    // An index without a label leaves the text as it was.
    if (_text && _ind >= 0 && _ind < static_cast<int>(texts.size())) _text->text = texts[_ind];
}
