#include "app/Bot.h"

#include <algorithm>
#include <cmath>

#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/ui/UI.h"
#include "presentation/GamePlayMenu.h"
#include "world/BreakableObj.h"

namespace pulp {
namespace {

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

bool Fighting(const CharacterControl& c) {
    return c.object().activeInHierarchy() && c._state != AnimStates::DEATH;
}

bool Threatening(const CharacterControl& enemy) {
    return enemy._state == AnimStates::ATTACK || enemy._state == AnimStates::JUMPATTACK;
}

// The nearest standing scenery up to three strides ahead along the stage.
BreakableObj* SceneryAhead(Scene& scene, const Vec3& p, float side) {
    BreakableObj* best = nullptr;
    float nearest = 3.0f;
    for (BreakableObj* b : scene.FindComponents<BreakableObj>()) {
        if (b->_lifted || b->_throwed) continue;
        const float ahead = (b->object().position().z - p.z) * side;
        if (ahead > 0.3f && ahead < nearest) {
            nearest = ahead;
            best = b;
        }
    }
    return best;
}

// The shown, pressable button that does `action`, as a player's finger finds it.
UIButton* ShownButton(Scene& scene, std::string_view action) {
    for (UIButton* b : scene.FindComponents<UIButton>())
        if (b->action == action && b->interactable) return b;
    return nullptr;
}

}  // namespace

void Bot::Drive(Engine& engine) {
    Input& in = engine.input();
    const float dt = engine.time().deltaTime > 0.0f ? engine.time().deltaTime : 1.0f / 60.0f;
    nextPress_ -= dt;
    guardLeft_ -= dt;
    jumpCooldown_ -= dt;
    liftLook_ -= dt;

    // By serial, not address: a new scene may reuse the old one's memory.
    const std::uint64_t serial = engine.scene() ? engine.scene()->serial() : 0;
    if (serial != sceneSerial_) {
        sceneSerial_ = serial;
        manager_ = engine.scene() ? engine.scene()->FindComponent<GamePlayManager>(true) : nullptr;
    }
    GamePlayManager* m = manager_;
    if (m && PlayThroughPanels(engine, *m)) return;
    if (!m || !m->_playerControl || !m->_playerControl->_characterControl) return;
    CharacterControl& me = *m->_playerControl->_characterControl;
    // A slower player sees late: between decisions the stick and the guard
    // stay as they were and nothing is pressed.
    if (++sinceDecision_ < reactTicks_) return;
    sinceDecision_ = 0;
    in.SetKey(KeyCode::V, false);
    in.SetAxis(kAxisHorizontal, 0.0f);
    in.SetAxis(kAxisVertical, 0.0f);
    if (me._state == AnimStates::DEATH || m->_gameOver) return;

    // The nearest enemy in play.
    const Vec3 p = me.object().position();
    CharacterControl* target = nullptr;
    float best = 1e9f;
    int closeLeft = 0, closeRight = 0;
    for (EnemyControl* e : m->_activeEnemies) {
        if (!e->_characterControl || !Fighting(*e->_characterControl)) continue;
        const Vec3 q = e->object().position();
        const float d = glm::distance(p, q);
        if (d < best) {
            best = d;
            target = e->_characterControl;
        }
        if (d < 1.6f) (q.z < p.z ? closeLeft : closeRight)++;
    }

    if (!target) {
        // Nothing to fight: walk on to the next wave (the hand pointer's way).
        if (m->_checkPlayerInWave || m->_activeEnemies.empty()) in.SetAxis(kAxisHorizontal, 1.0f);
        return;
    }

    const Vec3 q = target->object().position();
    const float dz = q.z - p.z;
    const float dx = q.x - p.x;
    const float side = Sign(dz) == 0.0f ? 1.0f : Sign(dz);

    // Guard against a blow coming in now and then; hold it a moment.
    if (guardLeft_ > 0.0f) {
        in.SetKey(KeyCode::V, true);
        return;
    }
    if (Threatening(*target) && std::fabs(dz) < 1.6f && std::fabs(dx) < 1.0f && random_.Range(0, 100) < 3) {
        guardLeft_ = 0.45f;
        in.SetKey(KeyCode::V, true);
        return;
    }

    // Out of a crowd: jump and kick in the air.
    if (closeLeft > 0 && closeRight > 0 && jumpCooldown_ <= 0.0f && me._state == AnimStates::IDLE &&
        random_.Range(0, 100) < 4) {
        jumpCooldown_ = 3.0f;
        in.Tap(KeyCode::Space);
        nextPress_ = 0.3f;
        return;
    }
    if ((me._state == AnimStates::JUMP || me._state == AnimStates::AIR) && nextPress_ <= 0.0f) {
        in.Tap(KeyCode::X);
        nextPress_ = 0.6f;
        return;
    }

    // Holding someone: strike again in the window, then the finisher.
    if (me._state == AnimStates::GRAB) {
        if (me._grabbed && !me._waitingGrabReaction && nextPress_ <= 0.0f) {
            in.Tap(grabStrikes_ < 2 ? KeyCode::C : (random_.Range(0, 2) == 0 ? KeyCode::Z : KeyCode::X));
            ++grabStrikes_;
            nextPress_ = random_.Range(0.1f, 0.3f);
        }
        return;
    }
    grabStrikes_ = 0;

    // Line up in depth, then close in to striking distance along the stage.
    float depth = 0.0f;
    if (std::fabs(dx) > 0.35f) depth = -Sign(dx);  // stick up walks towards -x
    float along = 0.0f;
    const float reach = std::fabs(dz);
    if (reach > 1.25f)
        along = side;
    else if (reach < 0.55f)
        along = -side * 0.3f;  // too close: ease back without turning
    const bool facing = me._direction == static_cast<int>(side);
    if (!facing && along == 0.0f) along = side * 0.5f;  // turn to face it
    in.SetAxis(kAxisVertical, depth);
    in.SetAxis(kAxisHorizontal, along);

    // Carrying something: throw it at the one in front from a few strides.
    if (me._lifting) {
        if (me._state == AnimStates::IDLE && facing && reach < 3.5f && std::fabs(dx) < 0.6f && nextPress_ <= 0.0f) {
            in.Tap(KeyCode::Z);
            nextPress_ = 0.4f;
        }
        return;
    }
    // Now and then, with the fight still a few strides off, pick up the
    // scenery on the way to carry into it.
    if (me._state == AnimStates::IDLE && reach > 3.5f) {
        if (liftLook_ <= 0.0f) {
            liftLook_ = 1.0f;
            liftTarget_ = {};
            if (random_.Range(0, 100) < 35) liftTarget_ = ComponentHandle<BreakableObj>(SceneryAhead(*engine.scene(), p, side));
        }
        if (BreakableObj* b = liftTarget_.Get(*engine.scene()); b && !b->_lifted && !b->_throwed) {
            if (me.LiftObject()) {
                in.Tap(KeyCode::C);
                liftTarget_ = {};
                return;
            }
            const Vec3 at = b->object().position();
            const float ahead = (at.z - p.z) * side;
            in.SetAxis(kAxisVertical, std::fabs(at.x - p.x) > 0.3f ? -Sign(at.x - p.x) : 0.0f);
            in.SetAxis(kAxisHorizontal, ahead > 0.45f ? side : -side * 0.3f);
            return;
        }
    } else {
        liftTarget_ = {};
    }

    // Strike in combos when lined up and facing; now and then seize him instead.
    const bool inReach = reach <= 1.35f && std::fabs(dx) <= 0.6f;
    const bool grabbable = (target->_state == AnimStates::IDLE || target->_state == AnimStates::KNOCKDOWN) &&
                           me.GrabFight() == target;
    if (grabbable && facing && nextPress_ <= 0.0f && !me._attackLock && comboStep_ % 4 == 0 &&
        random_.Range(0, 100) < 12) {
        in.Tap(KeyCode::C);
        nextPress_ = PressGap();
        return;
    }
    if (inReach && facing && nextPress_ <= 0.0f && !me._attackLock) {
        static constexpr KeyCode kCombos[3][4] = {{KeyCode::Z, KeyCode::Z, KeyCode::Z, KeyCode::X},
                                                  {KeyCode::X, KeyCode::X, KeyCode::Z, KeyCode::Z},
                                                  {KeyCode::Z, KeyCode::X, KeyCode::Z, KeyCode::X}};
        const int combo = (comboStep_ / 4) % 3;
        in.Tap(kCombos[combo][comboStep_ % 4]);
        ++comboStep_;
        if (comboStep_ % 4 == 0) comboStep_ += 4 * random_.Range(0, 3);
        nextPress_ = PressGap();
    }
}

bool Bot::PlayThroughPanels(Engine& engine, GamePlayManager& m) {
    GamePlayMenu* menu = m._gamePlayMenu;
    if (!menu) return false;
    const bool lost = menu->MenuIsAlreadyOpen(2), won = menu->MenuIsAlreadyOpen(3);
    if (!lost && !won) {
        panelSeconds_ = 0.0f;
        return false;
    }
    // A moment to read the panel, as a player would, then the choice: come
    // back once if the oranges allow, else try again; after a win double the
    // oranges, then go on to the next level.
    panelSeconds_ += engine.time().unscaledDeltaTime;
    if (panelSeconds_ < 1.5f) return true;
    panelSeconds_ = 0.0f;
    Scene& scene = *engine.scene();
    static constexpr const char* kAfterLoss[] = {"ReviveForOrange", "Restart", "Home"};
    static constexpr const char* kAfterWin[] = {"DoubleOrange", "NextLevel", "Home"};
    for (const char* action : won ? kAfterWin : kAfterLoss)
        if (UIButton* b = ShownButton(scene, action)) {
            b->Click();
            return true;
        }
    return true;
}

}  // namespace pulp
