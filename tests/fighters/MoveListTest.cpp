// The move list as the game's own fighters give it: every attack and grab set
// of every fighter is a row, with one press per blow and its damage, in the
// words of the touch buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "fighters/MoveList.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace pulp::test {
namespace {

// Checks the move list at three depths: how a run of commands and a set's path turn into words,
// whether the rows of each fighter template match the sets that fighter carries, and the exact
// text and damage of one fighter's list. The middle check looks rows up by set path, counts words
// in the input line to get the presses, and compares the number of rows with the number of sets.
// The word counting resumes behind each match, so it needs a word that is not empty.
int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

TEST(MoveListTest, PressesReadAsAPlayerPressesThem) {
    using C = Command;
    // A jump or a grab is joined by "then" to a following press of another kind, while other
    // neighbours and repeated grabs get a comma: Grab, Grab, Punch reads "GRAB, GRAB then PUNCH".
    const std::vector<std::pair<std::vector<Command>, std::string>> cases = {
        {{}, ""},
        {{C::Punch, C::Punch, C::Kick}, "PUNCH, PUNCH, KICK"},
        {{C::Jump, C::Kick}, "JUMP then KICK"},
        {{C::Grab, C::Grab, C::Punch}, "GRAB, GRAB then PUNCH"},
        {{C::Grab, C::Grab}, "GRAB, GRAB"},
        {{C::BackPunch, C::Kick}, "BACK + PUNCH, KICK"},
        {{C::Kick, C::Jump, C::BackKick}, "KICK, JUMP then BACK + KICK"},
    };
    for (const auto& [presses, line] : cases) EXPECT_EQ(InputLine(presses), line);
    for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
             {"moves/punches/JabCross", "Jab Cross"}, {"moves/grabs/GroundPound", "Ground Pound"},
             {"Haymakers", "Haymakers"}, {"moves/kicks/HighLine", "High Line"}, {"", ""}})
        EXPECT_EQ(MoveName(path), name);
}

// Each kind of blow gets a damage of its own, so a row paid as the wrong kind shows.
TEST(MoveListTest, EveryFighterListsEachOfItsSetsWithOnePressPerBlowAndItsDamage) {
    Engine engine(PULP_ASSETS_DIR, 1);
    engine.NewScene("moves");
    // With these amounts a row of three punches must come to 3, three kicks to 30 and three grab
    // steps to 300, so the kinds cannot be mistaken for each other.
    const BlowDamage damage{1.0f, 10.0f, 100.0f};
    int fighters = 0;
    for (const char* folder : {"Fighters", "Enemies"}) {
        for (const std::string& name : engine.resources().NamesIn(folder)) {
            const std::string path = std::string(folder) + "/" + name;
            SCOPED_TRACE(path);
            Object* o = engine.scene()->Instantiate(path, Vec3(0.0f), kIdentityRotation);
            const CharacterControl& f = *o->GetComponent<CharacterControl>();
            const std::vector<MoveRow> rows = MoveList(f, damage);
            // The map points into rows, which stays unchanged until the end of this fighter's
            // round, so the pointers hold.
            std::map<std::string, const MoveRow*> bySet;
            int finishers = 0;
            for (const MoveRow& row : rows) {
                // A finisher out of a hold belongs to no set and has no path to be looked up by,
                // so it is counted apart.
                if (row.set.empty()) {
                    ++finishers;
                    EXPECT_EQ(Count(row.input, "GRAB then "), 1) << row.name;
                    continue;
                }
                // emplace reports false when the path is already there, which is how a set listed
                // twice shows up.
                EXPECT_TRUE(bySet.emplace(row.set, &row).second) << row.set << " listed twice";
            }
            std::size_t sets = 0;
            const auto attack = [&](const AttackSetRef& set, const std::string& word, float per, const char* also) {
                // A failed ASSERT in this lambda leaves only the lambda; the remaining sets of the
                // fighter are still checked.
                ASSERT_TRUE(set);
                ++sets;
                const auto it = bySet.find(set.path());
                ASSERT_NE(it, bySet.end()) << set.path() << " is missing";
                const MoveRow& row = *it->second;
                // A combo set takes one press for each attack in it. In any other set the attacks
                // are not a chain, so one press is expected however many it holds.
                const int presses = set->_comboStyle ? static_cast<int>(set->_attacks.size()) : 1;
                EXPECT_EQ(Count(row.input, word), presses) << row.input;
                // The empty string means there is no extra word to look for; Count would not come
                // to an end on it.
                if (*also) {
                    EXPECT_EQ(Count(row.input, also), 1) << row.input;
                }
                EXPECT_FLOAT_EQ(row.damage, per * static_cast<float>(presses)) << row.input;
                EXPECT_EQ(row.name, MoveName(set.path()));
            };
            for (const AttackSetRef& s : f._punches) attack(s, "PUNCH", damage.punch, "");
            for (const AttackSetRef& s : f._kicks) attack(s, "KICK", damage.kick, "");
            attack(f._punchBacks, "BACK + PUNCH", damage.punch, "");
            attack(f._kickBacks, "BACK + KICK", damage.kick, "");
            attack(f._jumpPunches, "PUNCH", damage.punch, "JUMP then ");
            attack(f._jumpKicks, "KICK", damage.kick, "JUMP then ");
            attack(f._groundPunches, "PUNCH", damage.punch, "(foe down)");
            attack(f._groundKicks, "KICK", damage.kick, "(foe down)");
            const auto hold = [&](const GrabSetRef& set, bool lying) {
                ASSERT_TRUE(set);
                ++sets;
                const auto it = bySet.find(set.path());
                ASSERT_NE(it, bySet.end()) << set.path() << " is missing";
                // Each step of a hold is one press of grab, so a hold of four steps must show four
                // GRABs and pay 400 here.
                const int steps = static_cast<int>(set->_grabbCombos.size());
                EXPECT_EQ(Count(it->second->input, "GRAB"), steps);
                EXPECT_EQ(Count(it->second->input, "(foe down)"), lying ? 1 : 0);
                EXPECT_FLOAT_EQ(it->second->damage, damage.grab * static_cast<float>(steps));
            };
            for (const GrabSetRef& s : f._standingGrabs) hold(s, false);
            for (const GrabSetRef& s : f._groundGrabs) hold(s, true);
            // Nothing else is listed: a punch and a kick out of a standing hold.
            EXPECT_EQ(bySet.size(), sets);
            // The two finishers start from a standing hold, so a fighter without one must list
            // none.
            EXPECT_EQ(finishers, f._standingGrabs.empty() ? 0 : 2);
            ++fighters;
        }
    }
    // Without a lower bound the test would also pass if the folders gave no names and the loops
    // did nothing.
    EXPECT_GE(fighters, 15);
}

// What the move list screen shows for the first fighter, a fresh install's
// statistics: the order, the words and the damage as printed.
TEST(MoveListTest, RicosListReadsAsTheScreenShowsIt) {
    Engine engine(PULP_ASSETS_DIR, 1);
    engine.NewScene("moves");
    Object* o = engine.scene()->Instantiate("Fighters/Rico", Vec3(0.0f), kIdentityRotation);
    auto& player = *o->GetComponent<PlayerControl>();
    // The U fields are set equal to the base powers before Damage() is called, so the figures
    // below rest on the base powers.
    player._punchPowerU = player._punchPower;
    player._kickPowerU = player._kickPower;
    const std::vector<MoveRow> rows = MoveList(*o->GetComponent<CharacterControl>(), player.Damage());
    // The damage is rounded once, after the blows are added up: a single punch prints 1.7, yet
    // three print 5.0 and four 6.7, as one is worth about 1.67. A grab step is worth about 2.08,
    // so the punch finisher is 2.08 + 1.67, printed as 3.8, and the kick finisher 2.08 + 2.5,
    // printed as 4.6.
    const std::vector<std::vector<std::string>> expected = {
        {"Jab Cross", "PUNCH, PUNCH, PUNCH", "5.0"},
        {"Hook Uppercut", "PUNCH, PUNCH, PUNCH", "5.0"},
        {"Body Shots", "PUNCH, PUNCH, PUNCH", "5.0"},
        {"Four Piece", "PUNCH, PUNCH, PUNCH, PUNCH", "6.7"},
        {"Front Round", "KICK, KICK, KICK", "7.5"},
        {"Low High", "KICK, KICK, KICK", "7.5"},
        {"Knee Drive", "KICK, KICK, KICK", "7.5"},
        {"Back Punch", "BACK + PUNCH", "1.7"},
        {"Back Kick", "BACK + KICK", "2.5"},
        {"Jump Punch", "JUMP then PUNCH", "1.7"},
        {"Jump Kick", "JUMP then KICK", "2.5"},
        {"Ground Punch", "PUNCH (foe down)", "1.7"},
        {"Ground Kick", "KICK (foe down)", "2.5"},
        {"Clinch", "GRAB, GRAB, GRAB, GRAB", "8.3"},
        {"Headbutts", "GRAB, GRAB, GRAB", "6.2"},
        {"Body Blows", "GRAB, GRAB, GRAB, GRAB", "8.3"},
        {"Ground Pound", "GRAB, GRAB, GRAB (foe down)", "6.2"},
        {"Ground Elbow", "GRAB, GRAB, GRAB (foe down)", "6.2"},
        {"Punch Finisher", "GRAB then PUNCH", "3.8"},
        {"Kick Finisher", "GRAB then KICK", "4.6"},
    };
    // The loop indexes expected by the rows' own count, so a difference in size has to end the
    // test first.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ((std::vector<std::string>{rows[i].name, rows[i].input, DamageText(rows[i].damage)}), expected[i])
            << "row " << i;
}

}  // namespace
}  // namespace pulp::test
