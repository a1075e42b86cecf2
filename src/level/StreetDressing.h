#pragma once
// The city around the street changes as the player moves on: each district's
// buildings, signs and props are a template, and only the one whose levels
// include the level being played is built, as a child of the dressing (the
// others would be most of the scene's objects, read and built for nothing).
// Dressing is scenery only: nothing in it is a collider a fighter could meet.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

struct District {
    std::string _template;
    // First level of the district; it lasts until the next district's first level.
    int _fromLevel = 1;
    void VisitFields(pulp::FieldVisitor& v) {
        v("_template", _template);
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
    // Builds the district of `level` in place of the one shown, if it differs.
    void Apply(int level);
    int CurrentLevel() const;
    // The district built now (nullptr for none); its index into _districts.
    pulp::Object* Shown() const;
    int ShownIndex() const { return _shownIndex; }

    std::vector<District> _districts;

private:
    pulp::ObjectHandle _shown;
    int _shownIndex = -1;
};
