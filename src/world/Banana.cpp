#include "world/Banana.h"

#include <algorithm>

#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesign.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"

PULP_REGISTER_COMPONENT(Banana);

void Banana::OnCreate() {
    _gamePlayManager = scene().FindComponent<GamePlayManager>(true);
    const auto& children = object().children();
    if (children.size() > 1) {
        _pickUpEffect = children[1];
        _pickUpEffect->SetActive(false);
    }
    _myRigidBody = object().GetComponent<pulp::Rigidbody>();
    _myTransform = &object();
    // Hungry enemies look for bananas in the manager's list.
    if (_gamePlayManager) _gamePlayManager->BananaSpawned(_myTransform);
}

void Banana::Spawn(const pulp::Vec3& position, int direction) {
    object().SetActive(true);
    object().SetPosition(position);
    if (_myRigidBody) {
        const float t = time().fixedDeltaTime;
        const float f = Config::FORCE_MULTIPLYER;
        // Always forward along the stage, the way the blow went.
        _myRigidBody->AddForce({random().Range(-0.2f, 0.2f) * t * f, 1.5f * t * f,
                                random().Range(0.2f, 0.4f) * static_cast<float>(direction) * t * f});
    }
    CancelInvoke("SetPickable");
    Invoke("SetPickable", 1.0f, [this] { SetPickable(); });
}

void Banana::ShowEffect() {
    // The effect stays in the world after the banana has gone.
    if (!_pickUpEffect) return;
    _pickUpEffect->SetParent(nullptr);
    _pickUpEffect->SetActive(true);
}

void Banana::OnFrame() {
    GamePlayManager* m = _gamePlayManager;
    if (!m) return;
    pulp::Vec3 p = object().position();
    p.x = std::clamp(p.x, m->_up, m->_down);
    if (m->_levelDesignScript && m->_levelDesignScript->_specialBossScene)
        p.z = std::clamp(p.z, m->_left + 1.0f, m->_right - 1.0f);
    if (p != object().position()) object().SetPosition(p);
    if (!_pickable) return;
    if (m->_playerControl && m->_playerControl->_characterControl) {
        const pulp::Object& player = m->_playerControl->_characterControl->object();
        if (glm::distance(player.position(), p) <= _pickUpRange) {
            ShowEffect();
            m->PickBanana(_healthPercent, _myTransform);
            object().SetActive(false);
            return;
        }
    }
    for (EnemyControl* enemy : m->_activeEnemies) {
        if (!enemy->_canPickBanana || !enemy->_characterControl) continue;
        if (glm::distance(enemy->_characterControl->object().position(), p) > _pickUpRange) continue;
        ShowEffect();
        m->EnemyPickedBanana(enemy, _healthPercent * 0.25f, _myTransform);
        object().SetActive(false);
        return;
    }
}
