#pragma once
// Breakable scenery: boxes, barrels and the crates that fall from the sky.
// It stands still until a blow, a fighter flying into it or a flying object
// breaks it; then its pieces blink away and it lets go of its loot: oranges
// from the level's pool, maybe a banana, maybe a weapon. Broken, it leaves
// the scene once the pieces are gone. Thrown, it flies as a physics body and
// breaks on the first thing it strikes or on the ground.
#include <string>
#include <vector>

#include "fighters/FighterRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace pulp {
class Rigidbody;
class Collider;
}  // namespace pulp
class GamePlayManager;
class Flicker;

class BreakableObj : public pulp::Component {
    PULP_COMPONENT(BreakableObj)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnContactBegin(const pulp::Contact& contact) override;

    void Breake(int direction);
    // Takes the broken object and its pieces out of the scene once the pieces are hidden.
    void Clear();
    void Throw(int direction, pulp::LayerMask hitLayerMask);
    // Falls out of a carrier's hands with a small random push; it strikes no one.
    void Drop(int direction);
    void AddForce(const pulp::Vec2& force, float direction);
    pulp::Routine ThrowCheck4Hit();
    std::vector<pulp::Collider*> DrawHitBox(const pulp::Vec2& collSize) const;
    void Check4Hit();

    pulp::Object* _breakeGfx = nullptr;
    GamePlayManager* _gamePlayManager = nullptr;
    Flicker* _flicker = nullptr;
    std::string _breakSound;
    AnimationO _liftAnimation;
    AnimationO _liftOwerWriteAnimation;
    AttackO _throwAttack;
    float _throwDamage = 0.0f;
    float _currentDamage = 0.0f;
    pulp::Vec2 _throwForce{2.0f, 0.5f};
    bool _lifted = false;
    bool _throwed = false;
    bool _throwedCheck = false;
    int _throwDirection = 0;
    pulp::LayerMask HitLayerMask = 0;
    std::vector<pulp::Collider*> _hitBefore;
    pulp::Rigidbody* _myRigidBody = nullptr;
    int _orangeCount = 0;
    float _spawnBananaChance = 0.0f;
    float _bananaHealthPercent = 0.0f;
    std::vector<int> _spawnWeapons;
    float _spawnChance = 100.0f;
    int EnvironmentLayer = 0;

private:
    bool _broken = false;
};
