#include "world/Orange.h"

#include <algorithm>

#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesign.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"

PULP_REGISTER_COMPONENT(Orange);

void Orange::OnCreate() {
    _gamePlayManager = scene().FindComponent<GamePlayManager>(true);
    const auto& children = object().children();
    if (children.size() > 1) {
        _pickUpEffect = children[1];
        _pickUpEffect->SetActive(false);
    }
    _myRigidBody = object().GetComponent<pulp::Rigidbody>();
    _myTransform = &object();
}

void Orange::Spawn(const pulp::Vec3& position) {
    object().SetActive(true);
    object().SetPosition(position);
    if (_myRigidBody) {
        const float t = time().fixedDeltaTime;
        const float f = Config::FORCE_MULTIPLYER;
        _myRigidBody->AddForce(
            {random().Range(-0.2f, 0.2f) * t * f, 1.5f * t * f, random().Range(-0.4f, 0.4f) * t * f});
    }
    CancelInvoke("SetPickable");
    Invoke("SetPickable", 1.0f, [this] { SetPickable(); });
}

void Orange::OnFrame() {
    GamePlayManager* m = _gamePlayManager;
    if (!m) return;
    pulp::Vec3 p = object().position();
    p.x = std::clamp(p.x, m->_up, m->_down);
    if (m->_levelDesignScript && m->_levelDesignScript->_specialBossScene) p.z = std::clamp(p.z, m->_left, m->_right);
    if (p != object().position()) object().SetPosition(p);
    if (!_pickable || !m->_playerControl || !m->_playerControl->_characterControl) return;
    const pulp::Object& player = m->_playerControl->_characterControl->object();
    if (glm::distance(player.position(), p) > _pickUpRange) return;
    if (_pickUpEffect) {
        _pickUpEffect->SetParent(nullptr);
        _pickUpEffect->SetActive(true);
    }
    m->PickOrange(this);
    object().SetActive(false);
}
