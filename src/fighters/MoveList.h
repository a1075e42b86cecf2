#pragma once
// A fighter's move list, read from its own attack sets, grab sets and the
// commands PlayerControl turns presses into, so it never tells a player
// anything the game does not do.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Enum.h"

class CharacterControl;

// What one clean blow of each kind takes off. Every fighter's statistics go
// through this one formula, the player's with its upgrades and an enemy's
// with its strength from the level.
struct BlowDamage {
    float punch = 0.0f, kick = 0.0f, grab = 0.0f;
    static BlowDamage Of(float punchPower, float kickPower);
};

// What a press of the fighting keys did (PlayerControl::Combat decides it).
enum class Command { None, Punch, Kick, BackPunch, BackKick, Grab, Jump };
PULP_ENUM_NAMES(Command, "None", "Punch", "Kick", "BackPunch", "BackKick", "Grab", "Jump");

// The command in the words of the touch buttons: "PUNCH", "BACK + KICK".
std::string_view CommandWord(Command command);
// Presses as a player reads them: "PUNCH, PUNCH, KICK", "JUMP then KICK",
// "GRAB, GRAB then PUNCH". A jump, or a hold, leads into what follows it.
std::string InputLine(const std::vector<Command>& presses);

struct MoveRow {
    std::string name;     // "Jab Cross"
    std::string input;    // "PUNCH, PUNCH, PUNCH"
    float damage = 0.0f;  // when every blow of it lands on a foe who takes it
    std::string set;      // the attack or grab set it comes from; empty for a hold's finisher
};

// Every move of the fighter: its punch and kick combos in the order they are
// drawn from, the blows to the rear, from the air and on a man down, its holds
// standing and on the ground, and the finishers out of a hold.
std::vector<MoveRow> MoveList(const CharacterControl& fighter, const BlowDamage& damage);

// The set's name from its resource path: "moves/punches/JabCross" -> "Jab Cross".
std::string MoveName(std::string_view path);
// A damage as the screens print it: one decimal, "5.0".
std::string DamageText(float damage);
