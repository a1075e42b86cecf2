#pragma once
// An orange pickup: pooled hidden at level set-up, thrown out of a defeated
// enemy or a broken object, collected by the player walking into it.
#include "platform/Component.h"
#include "platform/Math.h"

namespace pulp {
class Rigidbody;
}
class GamePlayManager;

class Orange : public pulp::Component {
    PULP_COMPONENT(Orange)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_pickUpRange", _pickUpRange);
        v("_pickable", _pickable);
        v("_orangeCount", _orangeCount);
    }
    void OnCreate() override;
    void OnFrame() override;

    void Spawn(const pulp::Vec3& position);
    void SetPickable() { _pickable = true; }

    GamePlayManager* _gamePlayManager = nullptr;
    float _pickUpRange = 1.5f;
    pulp::Object* _pickUpEffect = nullptr;
    pulp::Object* _myTransform = nullptr;
    pulp::Rigidbody* _myRigidBody = nullptr;
    bool _pickable = false;
    int _orangeCount = 0;
};
