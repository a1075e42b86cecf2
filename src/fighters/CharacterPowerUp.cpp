// Power-up mode: faster, stronger, glowing, until the bar drains.
#include "camera_effects/CamFollow.h"
#include "camera_effects/ColorEffectScript.h"
#include "control/PlayerControl.h"
#include "fighters/AnimationEvents.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesign.h"
#include "platform/core/Object.h"
#include "presentation/GiveMeTheMusic.h"
#include "presentation/PowerUpScript.h"
#include "presentation/SoundNames.h"

// Stages the change (state, camera, sound, music, text, colour) and leaves the lasting part to
// PowerUpStart. The player's _poweredUp flag is not set here, though PowerUpEnd clears it.
void CharacterControl::PoweringUpStart() {
    _state = AnimStates::POWERINGUP;
    GamePlayManager* m = _gamePlayManager;
    if (m && m->_camFollow) {
        // These camera targets hold until PoweringUpEnd picks BossEffect or Reset.
        m->_camFollow->_distanceToTargetT = 14.0f;
        m->_camFollow->_heightOffsetT = 3.0f;
    }
    PlaySFX(_femalePrefix + Voices::PowerUp);
    if (m && m->_giveMeTheMusic) m->_giveMeTheMusic->PlayMusic(Tracks::PowerUp);
    if (m && m->_powerUpScript) m->_powerUpScript->ShowInfoText(true);
    if (m && m->_colorEffectScript) m->_colorEffectScript->PowerUpEffect();
    if (_animationEvents) _animationEvents->ShowDustEffectLand();
    PowerUpStart();
}

void CharacterControl::PowerUpStart() {
    // Also read as a flag: while it is above 1.0, MakeReaction halves incoming damage and
    // ThrowWeapon doubles the throw's damage.
    _powerUpSpeedMultiplyer = 1.2f;
    // Scaled from the clip's own speed, not the current value, so starting twice does not add up:
    // 1.0 gives 1.2 both times.
    SetAnimFloat("IdleSpeed", _idle._animationSpeed * 1.2f);
    SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
    if (powerUpEffectLeft) powerUpEffectLeft->SetActive(true);
    if (powerUpEffectRight) powerUpEffectRight->SetActive(true);
}

// Gives back the camera only; the speed and glow last until PowerUpEnd.
void CharacterControl::PoweringUpEnd() {
    GamePlayManager* m = _gamePlayManager;
    if (!m || !m->_camFollow) return;
    if (m->_bossInTheScene)
        m->_camFollow->BossEffect();
    else
        m->_camFollow->Reset();
}

void CharacterControl::PowerUpEnd() {
    if (_playerControl) _playerControl->_poweredUp = false;
    _powerUpSpeedMultiplyer = 1.0f;
    SetAnimFloat("IdleSpeed", _idle._animationSpeed);
    SetAnimFloat("WalkSpeed", _walk._animationSpeed);
    if (powerUpEffectLeft) powerUpEffectLeft->SetActive(false);
    if (powerUpEffectRight) powerUpEffectRight->SetActive(false);
    GamePlayManager* m = _gamePlayManager;
    if (!m) return;
    if (m->_colorEffectScript) m->_colorEffectScript->DisableEffect();
    // After game over the music is left alone, but speed, glow and colour have already been undone
    // above.
    if (m->_gameOver || !m->_giveMeTheMusic) return;
    // Tested before _bossInTheScene, so the special boss track wins when both hold.
    if (m->_levelDesignScript && m->_levelDesignScript->_specialBossScene)
        m->_giveMeTheMusic->PlayMusic(Tracks::SPBoss);
    else if (m->_bossInTheScene)
        m->_giveMeTheMusic->PlayMusic(Tracks::Boss);
    else
        m->_giveMeTheMusic->PlayMusic(Tracks::Game);
}
