#pragma once
// A banana: thrown out of broken scenery, it restores health to whoever walks
// into it first, the player for its full value, a hungry enemy for a quarter.
#include "platform/Component.h"
#include "platform/Math.h"

namespace pulp {
class Rigidbody;
}
class GamePlayManager;

class Banana : public pulp::Component {
    PULP_COMPONENT(Banana)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_healthPercent", _healthPercent);
        v("_pickUpRange", _pickUpRange);
        v("_pickable", _pickable);
    }
    void OnCreate() override;
    void OnFrame() override;

    void Spawn(const pulp::Vec3& position, int direction);
    void SetPickable() { _pickable = true; }

    GamePlayManager* _gamePlayManager = nullptr;
    float _healthPercent = 0.0f;
    float _pickUpRange = 1.2f;
    pulp::Object* _pickUpEffect = nullptr;
    pulp::Object* _myTransform = nullptr;
    pulp::Rigidbody* _myRigidBody = nullptr;
    bool _pickable = false;

private:
    void ShowEffect();
};
