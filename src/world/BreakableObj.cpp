/*
 * Takes a piece of scenery from standing still to its removal. A blow calls Breake directly. A
 * thrown object reaches it through Check4Hit, which ThrowCheck4Hit polls each frame, or through
 * OnContactBegin when it meets the ground. Breake lets out the loot and switches the object off,
 * and Clear destroys what is left on a timer. _throwedCheck keeps the polling alive, _throwed
 * marks a flight that has not landed, and _broken lets the loot out once. OnCreate has to come
 * first, since it finds the pieces, the body and the ground layer.
 */
#include "world/BreakableObj.h"

#include <algorithm>

#include "camera_effects/Flicker.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/GamePlayManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/MakeNoise.h"
#include "world/Banana.h"
#include "world/Flight.h"
#include "world/Orange.h"

PULP_REGISTER_COMPONENT(BreakableObj);

using pulp::Vec2;
using pulp::Vec3;

namespace {
constexpr float kThrowSpin = 7.0f;  // radians a second, as a thrown weapon
constexpr float kPiecesRest = 1.0f;  // seconds the pieces lie still before they blink
constexpr float kClearRetry = 0.5f;
}  // namespace

void BreakableObj::VisitFields(pulp::FieldVisitor& v) {
    v("_breakSound", _breakSound);
    v("_liftAnimation", _liftAnimation);
    v("_liftOwerWriteAnimation", _liftOwerWriteAnimation);
    v("_throwAttack", _throwAttack);
    v("_throwDamage", _throwDamage);
    v("_currentDamage", _currentDamage);
    v("_throwForce", _throwForce);
    v("_lifted", _lifted);
    v("_throwed", _throwed);
    v("_throwedCheck", _throwedCheck);
    v("_throwDirection", _throwDirection);
    v("HitLayerMask", HitLayerMask);
    v("_orangeCount", _orangeCount);
    v("_spawnBananaChance", _spawnBananaChance);
    v("_bananaHealthPercent", _bananaHealthPercent);
    v("_spawnWeapons", _spawnWeapons);
    v("_spawnChance", _spawnChance);
}

void BreakableObj::OnCreate() {
    _gamePlayManager = scene().FindComponent<GamePlayManager>(true);
    _myRigidBody = object().GetComponent<pulp::Rigidbody>();
    // Kinematic, so pushes do not move it while it stands; Throw and Drop clear this before they
    // launch it.
    if (_myRigidBody) _myRigidBody->isKinematic = true;
    const auto& children = object().children();
    if (!children.empty()) children[0]->SetActive(true);
    if (children.size() > 1) {
        // With fewer than two children _breakeGfx and _flicker stay null, and Breake then goes
        // straight to Clear.
        _breakeGfx = children[1];
        _flicker = _breakeGfx->GetComponent<Flicker>();
        // The pieces outlive the object, so they hang under the level manager.
        _breakeGfx->SetParent(_gamePlayManager ? &_gamePlayManager->object() : nullptr);
        _breakeGfx->SetActive(false);
    }
    // Looked up once here; the ray in Breake and the test in OnContactBegin both depend on it.
    EnvironmentLayer = pulp::NameToLayer("Environment");
}

void BreakableObj::Breake(int direction) {
    // Two blows in one frame (a punch and a fighter landing on it) break it once.
    if (_broken) return;
    _broken = true;
    // Ends the loop in ThrowCheck4Hit, so an object broken in mid-flight stops striking.
    _throwedCheck = false;
    const Vec3 at = object().position();

    // 1-2. The pieces lie on the ground even when it broke in the air.
    if (_breakeGfx) {
        // The ray starts one unit above the object and is 10 long, so it finds ground up to 9
        // units below, even if the origin has sunk slightly into it. On a miss the pieces keep the
        // position they have.
        const auto hit = pulp::Physics::Raycast(scene(), at + Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f,
                                                pulp::MaskOf(EnvironmentLayer));
        if (hit) _breakeGfx->SetPosition(hit->point);
        _breakeGfx->SetActive(true);
    }
    if (_gamePlayManager && _gamePlayManager->_makeNoise && !_breakSound.empty())
        _gamePlayManager->_makeNoise->PlaySFX(_breakSound);
    // The routine is started on the flicker, which sits on the pieces, and not on this object,
    // which is switched off further down.
    if (_flicker) _flicker->StartRoutine(_flicker->FlickerCoroutine(kPiecesRest));

    // 3. One orange a pickup, from the front of the pool; a short pool gives what it has.
    if (_gamePlayManager) {
        auto& pool = _gamePlayManager->_oranges;
        for (int i = 0; i < _orangeCount && !pool.empty(); ++i) {
            Orange* orange = pool.front();
            orange->_orangeCount = 1;
            orange->Spawn(at);
            // Taken out of the pool as it is spawned, so the next object to break cannot hand out
            // the same orange.
            pool.erase(pool.begin());
        }
    }

    // 4. A banana, maybe.
    if (_spawnBananaChance > static_cast<float>(random().Range(0, 100))) {
        // The whole-number draw leaves out its upper end, as the index draw below relies on, so it
        // gives 0 to 99. A chance of 30 wins on 0 to 29, 0 never wins and 100 always does.
        pulp::Object* o = scene().Instantiate("Banana", at, pulp::kIdentityRotation);
        if (auto* banana = o->GetComponent<Banana>()) {
            // A percent of zero or less keeps the value the template came with.
            if (_bananaHealthPercent > 0.0f) banana->_healthPercent = _bananaHealthPercent;
            banana->Spawn(at, direction);
        }
    }

    // 5. A weapon, maybe, pushed the way the blow went.
    if (!_spawnWeapons.empty() && _spawnChance > static_cast<float>(random().Range(0, 100))) {
        const int n = _spawnWeapons[random().Range(0, static_cast<int>(_spawnWeapons.size()))];
        // Entry 0 and numbers outside the name table give no weapon, so a 0 in the list works as a
        // blank.
        if (n > 0 && n < static_cast<int>(Config::WeaponNames.size())) {
            const std::string path = std::string(Config::WeaponTemplateFolder) + std::string(Config::WeaponNames[n]);
            pulp::Object* weapon = scene().Instantiate(path, at, pulp::kIdentityRotation);
            if (auto* body = weapon->GetComponent<pulp::Rigidbody>()) {
                const float s = time().fixedDeltaTime * Config::FORCE_MULTIPLYER;
                const float across = random().Range(-0.2f, 0.2f);
                // x is depth and z runs along the stage. The sign comes from the blow: direction
                // -1 turns the draw into -0.4 to -0.2.
                const float along = random().Range(0.2f, 0.4f) * static_cast<float>(direction);
                body->AddForce({across * s, 1.5f * s, along * s});
            }
        }
    }

    // 6. Gone for good. Once its pieces have blinked away nothing of it is
    // left; pieces that never blink stay, and so does it.
    object().SetActive(false);
    // A flicker Duration of 2 brings Clear 3 seconds after the break. The timer is set on an
    // object that has just been switched off, so this relies on Invoke still firing for it.
    if (_flicker)
        Invoke("Clear", kPiecesRest + _flicker->Duration, [this] { Clear(); });
    else if (!_breakeGfx)
        Invoke("Clear", 0.0f, [this] { Clear(); });
}

void BreakableObj::Clear() {
    // The blinking runs frame by frame and may end a moment after the timer.
    if (_breakeGfx && _breakeGfx->activeSelf()) {
        // Sets itself again until the pieces are hidden, so they are not destroyed while they
        // still show.
        Invoke("Clear", kClearRetry, [this] { Clear(); });
        return;
    }
    // The pieces no longer hang under this object, so destroying it would not take them along.
    if (_breakeGfx) scene().Destroy(_breakeGfx);
    scene().Destroy(&object());
}

void BreakableObj::AddForce(const Vec2& force, float direction) {
    if (_myRigidBody)
        flight::Launch(*_myRigidBody, object(), force, direction, kThrowSpin, time().fixedDeltaTime * Config::FORCE_MULTIPLYER);
}

// Order matters: the hit list, flags and mask have to be set before the routine reads them, and
// the body has to stop being kinematic before the push, or the push would do nothing.
void BreakableObj::Throw(int direction, pulp::LayerMask hitLayerMask) {
    _hitBefore.clear();
    _throwed = true;
    _throwedCheck = true;
    _throwDirection = direction;
    HitLayerMask = hitLayerMask;
    if (_myRigidBody) _myRigidBody->isKinematic = false;
    AddForce(_throwForce, static_cast<float>(_throwDirection));
    StartRoutine(ThrowCheck4Hit());
}

void BreakableObj::Drop(int direction) {
    // Only _throwed is set and no routine starts, so the fall does no hit checks but the landing
    // still breaks the object.
    _throwed = true;
    if (_myRigidBody) _myRigidBody->isKinematic = false;
    // One draw per statement: a call's arguments come in the compiler's order.
    const float across = random().Range(-0.5f, 0.5f);
    const float up = random().Range(0.5f, 1.2f);
    AddForce(Vec2(across, up), static_cast<float>(direction));
}

pulp::Routine BreakableObj::ThrowCheck4Hit() {
    co_await pulp::Wait{0.01f};
    while (_throwedCheck) {
        Check4Hit();
        co_await pulp::NextFrame{};
    }
}

std::vector<pulp::Collider*> BreakableObj::DrawHitBox(const Vec2& collSize) const {
    return flight::HitBox(scene(), object().position(), collSize, HitLayerMask);
}

void BreakableObj::Check4Hit() {
    const int destroyable = pulp::NameToLayer("DestroyableObject");
    bool struck = false;
    for (pulp::Collider* c : DrawHitBox(_throwAttack.CollSize)) {
        // The collider is recorded even if a test below skips it, so a fighter passed over once is
        // not looked at again through that collider in this flight.
        if (!flight::FirstMeeting(c, _hitBefore)) continue;
        if (c->object().layer() == destroyable) {
            BreakableObj* other = c->object().GetComponentInParent<BreakableObj>();
            // The box lies around this object's own position and can contain its own collider.
            if (!other || other == this) continue;
            other->Breake(_throwDirection);
            struck = true;
            continue;
        }
        CharacterControl* victim = c->object().GetComponentInParent<CharacterControl>();
        if (!victim) continue;
        // A fighter who cannot react takes no damage but still stops the object, which breaks on
        // them.
        if (!victim->CanReact(_throwAttack)) {
            struck = true;
            continue;
        }
        if (victim->_state == AnimStates::KNOCKDOWN || victim->_state == AnimStates::DEATH) continue;
        victim->_attackDirection = _throwDirection;
        victim->MakeReaction(_throwAttack, _currentDamage, nullptr, true, false);
        struck = true;
    }
    // Breaking waits until the loop is done, so everything in the box this frame is struck, not
    // just the first.
    if (struck) {
        _throwedCheck = false;
        Breake(_throwDirection);
    }
}

void BreakableObj::OnContactBegin(const pulp::Contact& contact) {
    if (!contact.other || contact.other->object().layer() != EnvironmentLayer) return;
    // Land clears both flags and returns true only for a throw or a drop, so scenery merely
    // standing on the ground does not break.
    if (flight::Land(_throwed, _throwedCheck)) Breake(_throwDirection);
}
