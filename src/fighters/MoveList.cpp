/*
 * Builds a readable list of a fighter's moves, each with a name, the presses that perform it and
 * its total damage. MoveList walks the fighter's attack and grab sets in a fixed order and hands
 * each to Rows, which skips empty sets and appends one row for the rest. Names come from the asset
 * path and input text from the command sequence, while damage is the per-blow figure from
 * BlowDamage times the number of presses. The finishers, which belong to no single set, are added
 * last.
 */
#include "fighters/MoveList.h"

#include <cctype>
#include <cstdio>

#include "fighters/CharacterControl.h"

// Punch power 9 and kick power 8 give 3 per punch, 4 per kick and their average, 3.5, per grab
// step.
BlowDamage BlowDamage::Of(float punchPower, float kickPower) {
    BlowDamage d;
    d.punch = punchPower / 3.0f;
    d.kick = kickPower * 0.5f;
    d.grab = (d.punch + d.kick) * 0.5f;
    return d;
}

// The views point at string literals, so they stay valid after the call.
std::string_view CommandWord(Command command) {
    switch (command) {
        case Command::None: return "";
        case Command::Punch: return "PUNCH";
        case Command::Kick: return "KICK";
        case Command::BackPunch: return "BACK + PUNCH";
        case Command::BackKick: return "BACK + KICK";
        case Command::Grab: return "GRAB";
        case Command::Jump: return "JUMP";
    }
    return "";
}

// "then" follows a jump, or a grab that leads into something else; other presses are joined by
// commas. Grab, Grab, Punch reads "GRAB, GRAB then PUNCH".
std::string InputLine(const std::vector<Command>& presses) {
    std::string line;
    Command before = Command::None;
    for (Command c : presses) {
        if (!line.empty()) {
            const bool leads = before == Command::Jump || (before == Command::Grab && c != Command::Grab);
            line += leads ? " then " : ", ";
        }
        line += CommandWord(c);
        before = c;
    }
    return line;
}

// Takes the part after the last slash and puts a space before a capital that follows a
// non-capital: "moves/HighKick" becomes "High Kick", while "KOPunch" stays whole. An extension
// would be kept.
std::string MoveName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string name;
    for (std::size_t i = 0; i < last.size(); ++i) {
        // isupper is undefined for negative values, which a plain char can hold.
        const unsigned char c = static_cast<unsigned char>(last[i]);
        if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(last[i - 1]))) name += ' ';
        name += static_cast<char>(c);
    }
    return name;
}

std::string DamageText(float damage) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(damage));
    return text;
}

namespace {

// A foe lying down is the condition of the ground blows and holds.
constexpr std::string_view kFoeDown = " (foe down)";

// A combo plays its blows one press each, in order; a pool plays one of its
// blows at random, so it is one press.
int PressesOf(const AttackSet& set) { return set._comboStyle ? static_cast<int>(set._attacks.size()) : 1; }

// Holds a reference, so it must not outlive the list it fills.
struct Rows {
    std::vector<MoveRow>& rows;

    // The lead-in presses are taken by value because the set's own are appended. A combo of three
    // blows at 4 each reads as three presses and 12 damage; a pool of three is one press and 4.
    void Attack(const AttackSetRef& set, std::vector<Command> before, Command press, float damage,
                std::string_view condition = {}) {
        if (!set || set->_attacks.empty()) return;
        const int n = PressesOf(*set);
        before.insert(before.end(), static_cast<std::size_t>(n), press);
        rows.push_back({MoveName(set.path()), InputLine(before) + std::string(condition),
                        damage * static_cast<float>(n), set.path()});
    }
    void Hold(const GrabSetRef& set, float damage, std::string_view condition = {}) {
        if (!set || set->_grabbCombos.empty()) return;
        // The first press seizes him and plays the first step; each press after it the next.
        const std::size_t n = set->_grabbCombos.size();
        // The parentheses matter: they make n copies of Grab, where braces would not.
        rows.push_back({MoveName(set.path()), InputLine(std::vector<Command>(n, Command::Grab)) + std::string(condition),
                        damage * static_cast<float>(n), set.path()});
    }
};

// Uses the same test as Hold, so finishers appear only when a standing hold has its own row.
bool AnyHold(const std::vector<GrabSetRef>& sets) {
    for (const GrabSetRef& s : sets)
        if (s && !s->_grabbCombos.empty()) return true;
    return false;
}

// A punch or kick in a standing hold plays the last blow of one of the
// fighter's combos of that kind, after the step the grab itself played.
bool AnyBlow(const std::vector<AttackSetRef>& sets) {
    for (const AttackSetRef& s : sets)
        if (s && !s->_attacks.empty()) return true;
    return false;
}

}  // namespace

std::vector<MoveRow> MoveList(const CharacterControl& f, const BlowDamage& d) {
    std::vector<MoveRow> list;
    Rows rows{list};
    for (const AttackSetRef& s : f._punches) rows.Attack(s, {}, Command::Punch, d.punch);
    for (const AttackSetRef& s : f._kicks) rows.Attack(s, {}, Command::Kick, d.kick);
    rows.Attack(f._punchBacks, {}, Command::BackPunch, d.punch);
    rows.Attack(f._kickBacks, {}, Command::BackKick, d.kick);
    rows.Attack(f._jumpPunches, {Command::Jump}, Command::Punch, d.punch);
    rows.Attack(f._jumpKicks, {Command::Jump}, Command::Kick, d.kick);
    rows.Attack(f._groundPunches, {}, Command::Punch, d.punch, kFoeDown);
    rows.Attack(f._groundKicks, {}, Command::Kick, d.kick, kFoeDown);
    for (const GrabSetRef& s : f._standingGrabs) rows.Hold(s, d.grab);
    for (const GrabSetRef& s : f._groundGrabs) rows.Hold(s, d.grab, kFoeDown);
    // Ground holds do not count here. With grab 3.5 and punch 3, the punch finisher shows 6.5; its
    // path is empty.
    if (AnyHold(f._standingGrabs)) {
        if (AnyBlow(f._punches))
            list.push_back({"Punch Finisher", InputLine({Command::Grab, Command::Punch}), d.grab + d.punch, ""});
        if (AnyBlow(f._kicks))
            list.push_back({"Kick Finisher", InputLine({Command::Grab, Command::Kick}), d.grab + d.kick, ""});
    }
    return list;
}
