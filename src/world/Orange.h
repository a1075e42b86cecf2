#pragma once
// An orange pickup: pooled hidden at level set-up, thrown out of a defeated
// enemy or a broken object, collected by the player walking into it.
#include "world/Pickup.h"

class Orange : public Pickup {
    PULP_COMPONENT(Orange)
public:
    Orange() : Pickup(1.5f) {}
    void VisitFields(pulp::FieldVisitor& v) override {
        Pickup::VisitFields(v);
        v("_orangeCount", _orangeCount);
    }
    void OnFrame() override;
    void Spawn(const pulp::Vec3& position);

    int _orangeCount = 0;
};
