/*
 * Throws an orange out with a small random scatter and hands it to the level manager once the
 * player comes within reach.
 */
#include "world/Orange.h"

#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Object.h"

PULP_REGISTER_COMPONENT(Orange);

void Orange::Spawn(const pulp::Vec3& position) {
    const float x = random().Range(-0.2f, 0.2f);
    const float z = random().Range(-0.4f, 0.4f);
    Pop(position, x, z);
}

void Orange::OnFrame() {
    GamePlayManager* m = _gamePlayManager;
    if (!m) return;
    // Done before the collectable test, so the first second of flight is held in too.
    HoldOnStage(0.0f);
    if (!_pickable || !m->_playerControl || !m->_playerControl->_characterControl) return;
    if (!InReach(m->_playerControl->_characterControl->object())) return;
    m->PickOrange(this);
    Collected();
}
