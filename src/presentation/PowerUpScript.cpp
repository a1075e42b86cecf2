/*
 * Keeps the power-up bar between 0 and 1 and tells the player when it fills or runs out. Blows and
 * hits arrive as signed changes through SetPowerUpBarValue, and OnFrame drains the bar over time.
 */
#include "presentation/PowerUpScript.h"

#include <algorithm>

#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

PULP_REGISTER_COMPONENT(PowerUpScript);

namespace {
PlayerControl* PlayerOf(GamePlayManager* m) { return m ? m->_playerControl : nullptr; }
}  // namespace

void PowerUpScript::ShowInfoText(bool show) {
    if (_powerUpInfoText) _powerUpInfoText->object().SetActive(show);
}

void PowerUpScript::ResetUI() {
    ShowInfoText(false);
    if (_powerUpBar) _powerUpBar->fillAmount = 0.0f;
}

void PowerUpScript::EndPowerUp() {
    if (PlayerControl* p = PlayerOf(_gamePlayManager); p && p->_characterControl) p->_characterControl->PowerUpEnd();
    ShowInfoText(false);
}

void PowerUpScript::SetPowerUpBarValue(float value) {
    if (!_powerUpBar) return;
    float& fill = _powerUpBar->fillAmount;
    // Clamping lands exactly on 0 or 1, which the equality tests below rely on.
    fill = std::clamp(fill + value, 0.0f, 1.0f);
    PlayerControl* player = PlayerOf(_gamePlayManager);
    if (!player) return;
    if (fill == 1.0f && !player->_poweredUp) player->_powerUpCharacter = true;
    if (fill == 0.0f && player->_poweredUp) EndPowerUp();
}

void PowerUpScript::OnFrame() {
    if (!_powerUpBar || _powerUpBar->fillAmount <= 0.0f || time().timeScale <= 0.0f) return;
    float& fill = _powerUpBar->fillAmount;
    // At the default 0.04 per second a full bar lasts 25 seconds; the early return above stops the
    // drain while time is paused.
    fill = std::max(0.0f, fill - _dropValue * time().deltaTime);
    PlayerControl* player = PlayerOf(_gamePlayManager);
    if (player && player->_poweredUp && fill == 0.0f) EndPowerUp();
}
