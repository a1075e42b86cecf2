#pragma once
// The data records of fighting moves. They come with the templates and are
// shared data assets where the content refers to them by path.
#include <string>
#include <vector>

#include "fighters/AnimStates.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

using ClipRef = pulp::Asset<pulp::AnimationClip>;

// One clip and how to play it.
struct AnimationO {
    ClipRef _animation;
    float _animationSpeed = 1.0f;
    bool _mirrorAnimation = false;

    void VisitFields(pulp::FieldVisitor& v) {
        v("_animation", _animation);
        v("_animationSpeed", _animationSpeed);
        v("_mirrorAnimation", _mirrorAnimation);
    }
};

// One attack.
struct AttackO {
    AnimationO Attack;
    AttackType _attackType = AttackType::FaceAttack;
    AttackDirection _attackDirection = AttackDirection::Left;
    float _hitPosition = 0.0f;
    bool _poweredAttack = false;
    bool _knockDown = false;
    // x: reach of the hit box in front of the fighter; y: half its height.
    pulp::Vec2 CollSize{0.0f};
    std::vector<AnimationO> _customReactions;

    void VisitFields(pulp::FieldVisitor& v) {
        v("Attack", Attack);
        v("_attackType", _attackType);
        v("_attackDirection", _attackDirection);
        v("_hitPosition", _hitPosition);
        v("_poweredAttack", _poweredAttack);
        v("_knockDown", _knockDown);
        v("CollSize", CollSize);
        v("_customReactions", _customReactions);
    }
};

// One combo (played in order) or a pool of attacks (played at random).
struct AttackSet {
    bool _comboStyle = false;
    std::vector<AttackO> _attacks;

    void VisitFields(pulp::FieldVisitor& v) {
        v("_comboStyle", _comboStyle);
        v("_attacks", _attacks);
    }
};
using AttackSetRef = pulp::Asset<AttackSet>;

// Reaction, dodge and death clip lists; one clip is picked at random from a list.
struct ReactionSet {
    std::vector<AnimationO> _leftFaceWeak, _rightFaceWeak, _leftFaceHeavy, _rightFaceHeavy;
    std::vector<AnimationO> _leftBodyWeak, _rightBodyWeak, _leftBodyHeavy, _rightBodyHeavy;
    std::vector<AnimationO> _leftLegWeak, _rightLegWeak, _leftLegHeavy, _rightLegHeavy;
    std::vector<AnimationO> _ground;
    std::vector<AnimationO> _leftFaceEskiv, _rightFaceEskiv;
    std::vector<AnimationO> _diesGround, _diesStandingUp, _diesStand;

    void VisitFields(pulp::FieldVisitor& v) {
        v("_leftFaceWeak", _leftFaceWeak);
        v("_rightFaceWeak", _rightFaceWeak);
        v("_leftFaceHeavy", _leftFaceHeavy);
        v("_rightFaceHeavy", _rightFaceHeavy);
        v("_leftBodyWeak", _leftBodyWeak);
        v("_rightBodyWeak", _rightBodyWeak);
        v("_leftBodyHeavy", _leftBodyHeavy);
        v("_rightBodyHeavy", _rightBodyHeavy);
        v("_leftLegWeak", _leftLegWeak);
        v("_rightLegWeak", _rightLegWeak);
        v("_leftLegHeavy", _leftLegHeavy);
        v("_rightLegHeavy", _rightLegHeavy);
        v("_ground", _ground);
        v("_leftFaceEskiv", _leftFaceEskiv);
        v("_rightFaceEskiv", _rightFaceEskiv);
        v("_diesGround", _diesGround);
        v("_diesStandingUp", _diesStandingUp);
        v("_diesStand", _diesStand);
    }
};
using ReactionSetRef = pulp::Asset<ReactionSet>;

// The clips of one grab strike.
struct GrabAnimations {
    ClipRef Attack, AttackIdle, Reaction, ReactionIdle;
    float _animSpeed = 1.0f;
    float _hitPosition = 0.0f;

    void VisitFields(pulp::FieldVisitor& v) {
        v("Attack", Attack);
        v("AttackIdle", AttackIdle);
        v("Reaction", Reaction);
        v("ReactionIdle", ReactionIdle);
        v("_animSpeed", _animSpeed);
        v("_hitPosition", _hitPosition);
    }
};

// One grab move. _comboInd is run-time state kept in the shared asset, so
// fighters using the same set share it.
struct GrabSet {
    float _grapPosition = 0.0f;
    float _releaseTime = 0.0f;
    std::vector<GrabAnimations> _grabbCombos;
    GrabAnimations _escape;
    int _comboInd = 0;

    void VisitFields(pulp::FieldVisitor& v) {
        v("_grapPosition", _grapPosition);
        v("_releaseTime", _releaseTime);
        v("_grabbCombos", _grabbCombos);
        v("_escape", _escape);
        v("_comboInd", _comboInd);
    }
};
using GrabSetRef = pulp::Asset<GrabSet>;
