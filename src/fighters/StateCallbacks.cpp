/*
 * Carries the animation controller's state changes over to the fighter's own logic. A callback
 * receives the animator whose state was entered or left, goes up to the parent object for the
 * CharacterControl, and then either writes the state or calls one method on it. No callback keeps
 * a fighter pointer, so the lookup is made afresh on each event, and without a fighter the event
 * is dropped.
 */
#include "fighters/StateCallbacks.h"

#include "fighters/CharacterControl.h"
#include "platform/animation/Animator.h"
#include "platform/core/Object.h"

PULP_REGISTER_STATE_CALLBACK(ChangeState);
PULP_REGISTER_STATE_CALLBACK(StateMachineScr);
PULP_REGISTER_STATE_CALLBACK(JumpState);
PULP_REGISTER_STATE_CALLBACK(KnockDownState);
PULP_REGISTER_STATE_CALLBACK(PoweringUpScr);

// Looks one level up and no further. Null when there is no parent or no CharacterControl on it, so
// callers must check the result.
CharacterControl* FighterOf(pulp::Animator& animator) {
    pulp::Object* parent = animator.object().parent();
    return parent ? parent->GetComponent<CharacterControl>() : nullptr;
}

void ChangeState::OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo&, int) {
    CharacterControl* cc = FighterOf(animator);
    if (!cc) return;
    // With the flag set, a fighter in GRAB or GRABBED keeps that state whatever _animStates holds.
    if (_checkGrabCondition && (cc->_state == AnimStates::GRAB || cc->_state == AnimStates::GRABBED)) return;
    // Written directly, without ToIDLE's checks: this is how the controller
    // moves a fighter out of JUMP or into AIR, HIT or any other state.
    cc->_state = _animStates;
}

void StateMachineScr::OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo&, int) {
    if (CharacterControl* cc = FighterOf(animator)) cc->ToIDLE();
}

void JumpState::OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo&, int) {
    if (CharacterControl* cc = FighterOf(animator)) cc->Jumping();
}

void KnockDownState::OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo&, int) {
    if (CharacterControl* cc = FighterOf(animator)) cc->KnockDown();
}

void PoweringUpScr::OnStateEnter(pulp::Animator& animator, const pulp::AnimatorStateInfo&, int) {
    if (CharacterControl* cc = FighterOf(animator)) cc->PoweringUpStart();
}

void PoweringUpScr::OnStateExit(pulp::Animator& animator, const pulp::AnimatorStateInfo&, int) {
    if (CharacterControl* cc = FighterOf(animator)) cc->PoweringUpEnd();
}
