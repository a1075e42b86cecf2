#pragma once
// The state callbacks the fighter's animation controller attaches to its
// states. Each finds the fighter as the CharacterControl on the parent of the
// animator's object.
#include "fighters/AnimStates.h"
#include "platform/animation/StateCallback.h"

class CharacterControl;

CharacterControl* FighterOf(pulp::Animator& animator);

// Sets the fighter's state on entry, unless told to leave grabs alone.
class ChangeState : public pulp::StateCallback {
    PULP_STATE_CALLBACK(ChangeState)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_checkGrabCondition", _checkGrabCondition);
        v("_animStates", _animStates);
    }
    void OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo& state, int layer) override;

    bool _checkGrabCondition = false;
    AnimStates _animStates = AnimStates::IDLE;
};

// Back to idle on entry.
class StateMachineScr : public pulp::StateCallback {
    PULP_STATE_CALLBACK(StateMachineScr)
public:
    void OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo& state, int layer) override;
};

// The take-off of a jump.
class JumpState : public pulp::StateCallback {
    PULP_STATE_CALLBACK(JumpState)
public:
    void OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo& state, int layer) override;
};

// Lying on the ground.
class KnockDownState : public pulp::StateCallback {
    PULP_STATE_CALLBACK(KnockDownState)
public:
    void OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo& state, int layer) override;
};

// The power-up transformation: its start on entry and its end on exit.
class PoweringUpScr : public pulp::StateCallback {
    PULP_STATE_CALLBACK(PoweringUpScr)
public:
    void OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(pulp::Animator& animator, const pulp::AnimatorStateInfo& state, int layer) override;
};
