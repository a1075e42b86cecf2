/*
 * Carries a pickup from its pop to its collection. Pop shows and pushes it and starts the timer,
 * the derived class then holds it on stage and tests the reach each frame, and Collected ends it.
 * OnCreate must run first to find the manager, effect and body.
 */
#include "world/Pickup.h"

#include <algorithm>

#include "level/Config.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesign.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

void Pickup::OnCreate() {
    _gamePlayManager = scene().FindComponent<GamePlayManager>(true);
    const auto& children = object().children();
    if (children.size() > 1) {
        _pickUpEffect = children[1];
        _pickUpEffect->SetActive(false);
    }
    _myRigidBody = object().GetComponent<pulp::Rigidbody>();
    _myTransform = &object();
}

void Pickup::Pop(const pulp::Vec3& position, float x, float z) {
    object().SetActive(true);
    object().SetPosition(position);
    if (_myRigidBody) {
        const float s = time().fixedDeltaTime * Config::FORCE_MULTIPLYER;
        _myRigidBody->AddForce({x * s, 1.5f * s, z * s});
    }
    // Without this, a timer left from an earlier Pop could make it collectable too soon.
    CancelInvoke("SetPickable");
    Invoke("SetPickable", 1.0f, [this] { SetPickable(); });
}

pulp::Vec3 Pickup::HoldOnStage(float inset) {
    // Needs a manager; Orange::OnFrame tests for one before calling.
    const GamePlayManager& m = *_gamePlayManager;
    const bool arena = m._levelDesignScript && m._levelDesignScript->_specialBossScene;
    const pulp::Vec3 p = m.ClampToStage(object().position(), arena, inset);
    if (p != object().position()) object().SetPosition(p);
    return p;
}

bool Pickup::InReach(const pulp::Object& who) const {
    return glm::distance(who.position(), object().position()) <= _pickUpRange;
}

void Pickup::Collected() {
    if (_pickUpEffect) {
        // Detached first, or it would be hidden along with its parent below.
        _pickUpEffect->SetParent(nullptr);
        _pickUpEffect->SetActive(true);
    }
    object().SetActive(false);
}
