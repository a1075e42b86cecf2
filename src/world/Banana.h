#pragma once
// A banana: thrown out of broken scenery, it restores health to whoever walks
// into it first, the player for its full value, a hungry enemy for a quarter.
// Eaten, it leaves the scene once its sparkle is over.
#include "world/Pickup.h"

class Banana : public Pickup {
    PULP_COMPONENT(Banana)
public:
    Banana() : Pickup(1.2f) {}
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_healthPercent", _healthPercent);
        Pickup::VisitFields(v);
    }
    void OnCreate() override;
    void OnFrame() override;
    void Spawn(const pulp::Vec3& position, int direction);
    // Takes the eaten banana and its sparkle out of the scene once the sparkle is over.
    void Clear();

    float _healthPercent = 0.0f;

private:
    void Eaten();
};
