#pragma once
// The city around the street changes as the player moves on: the level scene
// holds one tree of buildings, signs and props per district, and the one
// whose levels include the level being played is the only one left on.
// Dressing is scenery only: nothing in it is a collider a fighter could meet.
#include <vector>

#include "platform/core/Component.h"

namespace pulp {
class Object;
}

struct District {
    pulp::Object* _group = nullptr;
    // First level of the district; it lasts until the next district's first level.
    int _fromLevel = 1;
    void VisitFields(pulp::FieldVisitor& v) {
        v("_group", _group);
        v("_fromLevel", _fromLevel);
    }
};

class StreetDressing : public pulp::Component {
    PULP_COMPONENT(StreetDressing)
public:
    void VisitFields(pulp::FieldVisitor& v) override { v("_districts", _districts); }
    // Dressed as the scene is built, so that no frame shows the wrong city;
    // again when the level starts, by the level the manager settled on.
    void OnCreate() override { Apply(CurrentLevel()); }
    void OnFirstActive() override { Apply(CurrentLevel()); }

    // Index of the district `level` is fought in: the last one starting at or
    // before it (a level past the table's end stays in the last district, one
    // before its start in the first); -1 when there are none.
    int DistrictFor(int level) const;
    void Apply(int level);
    int CurrentLevel() const;

    std::vector<District> _districts;
};
