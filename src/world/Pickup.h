#pragma once
// What oranges and bananas share: they pop out with a small throw, become
// collectable a second later, stay inside the stage's depth band, and when
// collected show their effect (which stays in the world) and disappear.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pulp {
class Rigidbody;
}
class GamePlayManager;

class Pickup : public pulp::Component {
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_pickUpRange", _pickUpRange);
        v("_pickable", _pickable);
    }
    void OnCreate() override;
    void SetPickable() { _pickable = true; }

    GamePlayManager* _gamePlayManager = nullptr;
    float _pickUpRange = 1.5f;
    pulp::Object* _pickUpEffect = nullptr;  // the object's second child
    pulp::Object* _myTransform = nullptr;
    pulp::Rigidbody* _myRigidBody = nullptr;
    bool _pickable = false;

protected:
    explicit Pickup(float pickUpRange) : _pickUpRange(pickUpRange) {}
    // Shows the pickup at `position` with one push of (x, 1.5, z) in units of
    // the fixed step times the force scale; collectable after 1 s.
    void Pop(const pulp::Vec3& position, float x, float z);
    // Holds it in the depth band, and in a special boss scene along the stage
    // too, `inset` inside the bounds. Returns the position it now has.
    pulp::Vec3 HoldOnStage(float inset);
    bool InReach(const pulp::Object& who) const;
    // The effect stays where it was shown; the pickup itself is gone.
    void Collected();
};
