#pragma once
// The fighter's state and the other small enumerations of fighting moves.
#include <cstdint>
#include <initializer_list>

#include "platform/core/Enum.h"

enum class AnimStates : std::int32_t {
    IDLE = 0,
    JUMP = 1,
    AIR = 2,
    HIT = 3,
    KNOCKINGDOWN = 4,
    KNOCKDOWN = 5,
    STANDINGUP = 6,
    ATTACK = 7,
    JUMPATTACK = 8,
    PICK = 9,
    GRAB = 10,
    GRABBED = 11,
    DEFENCE = 12,
    DEATH = 13,
    LIFT = 14,
    POWERINGUP = 15,
};
PULP_ENUM_NAMES(AnimStates, "IDLE", "JUMP", "AIR", "HIT", "KNOCKINGDOWN", "KNOCKDOWN", "STANDINGUP", "ATTACK",
                "JUMPATTACK", "PICK", "GRAB", "GRABBED", "DEFENCE", "DEATH", "LIFT", "POWERINGUP");

// Whether a state is one of a set: the guards and the grab's checks read as their tables.
inline bool IsOneOf(AnimStates s, std::initializer_list<AnimStates> set) {
    for (AnimStates x : set)
        if (x == s) return true;
    return false;
}

// The zone a blow strikes; it picks the victim's reaction list.
enum class AttackType { FaceAttack = 0, BoddyAttack = 1, LegAttack = 2, GroundAttack = 3, JumpAttack = 4 };
PULP_ENUM_NAMES(AttackType, "FaceAttack", "BoddyAttack", "LegAttack", "GroundAttack", "JumpAttack");

// The side of the victim a blow lands on.
enum class AttackDirection { Left = 0, Right = 1 };
PULP_ENUM_NAMES(AttackDirection, "Left", "Right");

enum class Hand { Left = 0, Right = 1, Both = 2 };
PULP_ENUM_NAMES(Hand, "Left", "Right", "Both");

// The fighter's gender; female fighters' voice sounds carry the prefix "F".
enum class cinsiyet { Male = 0, Female = 1 };
PULP_ENUM_NAMES(cinsiyet, "Male", "Female");
