#include "world/Banana.h"

#include <algorithm>

#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesign.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

PULP_REGISTER_COMPONENT(Banana);

namespace {
constexpr float kClearRetry = 0.5f;
}  // namespace

void Banana::OnCreate() {
    Pickup::OnCreate();
    // Hungry enemies look for bananas in the manager's list.
    if (_gamePlayManager) _gamePlayManager->BananaSpawned(_myTransform);
}

void Banana::Spawn(const pulp::Vec3& position, int direction) {
    const float x = random().Range(-0.2f, 0.2f);
    // Always forward along the stage, the way the blow went.
    const float z = random().Range(0.2f, 0.4f) * static_cast<float>(direction);
    Pop(position, x, z);
}

void Banana::OnFrame() {
    GamePlayManager* m = _gamePlayManager;
    if (!m) return;
    HoldOnStage(1.0f);
    if (!_pickable) return;
    CharacterControl* player = m->_playerControl ? m->_playerControl->_characterControl : nullptr;
    // A fallen player eats nothing: the game-over panel would show the bar refilled.
    if (player && player->_state != AnimStates::DEATH && InReach(player->object())) {
        m->PickBanana(_healthPercent, _myTransform);
        Eaten();
        return;
    }
    for (EnemyControl* enemy : m->_activeEnemies) {
        if (!enemy->_canPickBanana || !enemy->_characterControl || !InReach(enemy->_characterControl->object())) continue;
        m->EnemyPickedBanana(enemy, _healthPercent * 0.25f, _myTransform);
        Eaten();
        return;
    }
}

void Banana::Eaten() {
    Collected();
    Clear();
}

void Banana::Clear() {
    // Each banana is made for one break, so once its sparkle is over nothing of it is kept.
    if (_pickUpEffect && _pickUpEffect->activeSelf()) {
        Invoke("Clear", kClearRetry, [this] { Clear(); });
        return;
    }
    if (_pickUpEffect) scene().Destroy(_pickUpEffect);
    scene().Destroy(&object());
}
