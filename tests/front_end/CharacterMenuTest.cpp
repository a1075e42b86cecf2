// The character menu and its stage panel, built as the menu scene would be
// from three small fighters (the last the coming-soon slot) and three stages,
// on real saved data.
#include <gtest/gtest.h>

#include <string>

#include "FrontEndFixture.h"
#include "camera_effects/UIFader.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "front_end/MenuManager.h"
#include "front_end/StageSelectionManager.h"
#include "level/Config.h"
#include "platform/io/Log.h"
#include "platform/physics/Rigidbody.h"

namespace frontend_test {
namespace {

using pulp::Json;

// Builds a whole menu scene as JSON text, opens it in a real engine and drives it the way buttons
// would, by action name and argument. The results are read back from three places: the scene's
// objects by path, the sounds played since the last look, and the stored data. Components name
// their widgets by the same paths the node tree gives them, so the two must be changed together.
// Stored data outlives a new scene, which lets a test prepare it before opening and makes the
// order of cases in a loop matter.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return Json{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// The nested braces make an array that holds a single component object, not a bare object or a
// list of pairs.
Json TextNode(const std::string& name) { return Node(name, Json::array({{{"type", "UIText"}}})); }

// One upgrade row: its value, price, bar and button, and the record that names them.
Json Row(const std::string& name, Json& rows) {
    // The path is written out here, so it only fits while the row hangs under Upgrades inside UI.
    const std::string at = "UI/Upgrades/" + name + "/";
    // Besides returning the node, the call leaves the row's paths in rows, where the menu
    // component picks them up by name.
    rows[name] = {{"Value", at + "Value"}, {"Price", at + "Price"}, {"Bar", at + "Bar"}, {"Btn", at + "Btn"}};
    return Node(name, Json::array(),
                Json::array({TextNode("Value"), TextNode("Price"), Node("Bar", Json::array({{{"type", "UIImage"}}})),
                             Node("Btn", Json::array({{{"type", "UIButton"}}}))}));
}

// Each flag goes into the isTesting field of one component, so the menu and the stage panel can be
// put into testing separately.
struct MenuOptions {
    bool menuTesting = false;
    bool stagesTesting = false;
};

std::string MenuScene(const MenuOptions& o = {}) {
    Json rows = Json::object();
    // This must come before the menu component: the Row calls fill rows as a side effect, and the
    // menu reads its four entries from there.
    Json upgrades = Node("Upgrades", Json::array({{{"type", "UIPanelGroup"}}}),
                         Json::array({Row("Health", rows), Row("Weapon", rows), Row("Punch", rows), Row("Kick", rows)}));
    Json menu = {{"type", "MenuManager"},
                 {"isTesting", o.menuTesting},
                 {"_playersHolder", "Players"},
                 {"_characters", {"Fighters/MenuBrawler", "Fighters/MenuLocked", "Fighters/MenuComingSoon"}},
                 {"charactersGlow", {"Glow0", "Glow1", "Glow2"}},
                 {"_orangeCountText", "UI/Oranges"},
                 {"_commingSoonText", "UI/ComingSoon"},
                 {"_playBtn", "UI/Play"},
                 {"_unlockBtn", "UI/Unlock"},
                 {"_unlockPriceText", "UI/Unlock/Price"},
                 {"_upgradePanel", "UI/Upgrades"},
                 {"_playerName", "UI/Name"},
                 {"_healthUI", rows["Health"]},
                 {"_weaponTecniqueUI", rows["Weapon"]},
                 {"_punchPowerUI", rows["Punch"]},
                 {"_kickPowerUI", rows["Kick"]},
                 {"_comboCount", "UI/Combos"},
                 {"_levelText", "UI/Level"},
                 {"_levelRankText", "UI/LevelRank"},
                 {"_prewLevelBtn", "UI/Prev"},
                 {"_nextLevelBtn", "UI/Next"},
                 {"_diffucultyText", "UI/Difficulty"},
                 {"_diffucultyColors", {{0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0.5, 0, 1}, {1, 0, 0, 1}}},
                 {"_credits", "UI/Credits"},
                 {"_uIfader", "Fader"}};
    Json stages = Json::array();
    Json stageNodes = Json::array();
    // The position in this list is the index that SelectThisStage takes, so 1 is Docks at 40.
    // Street costs nothing and serves as the free stage.
    const std::pair<const char*, int> stageList[] = {{"Street", 0}, {"Docks", 40}, {"Roof", 60}};
    for (const auto& [name, price] : stageList) {
        // The record and the node of a stage are made in the same round from the same name, which
        // keeps the paths in step with the tree.
        const std::string at = std::string("Stages/Panel/") + name;
        stages.push_back({{"StageName", name},
                          {"Price", price},
                          {"stageBTN", at},
                          {"lockImage", at + "/Lock"},
                          {"selectionImage", at + "/Selected"}});
        stageNodes.push_back(Node(name, Json::array({{{"type", "UIButton"}}}), Json::array({Node("Lock"), Node("Selected")})));
    }
    stageNodes.push_back(TextNode("Cash"));
    stageNodes.push_back(Node("NotEnough"));
    stageNodes.push_back(Node("Play"));
    stageNodes.push_back(Node("Buy"));
    stageNodes.push_back(TextNode("Price"));
    // The component sits on Stages, while the panel it shows and hides is a child. Hiding the
    // panel therefore leaves the component's own object active.
    Json stagePanel = {{"type", "StageSelectionManager"},
                       {"isTesting", o.stagesTesting},
                       {"menuManager", "Menu"},
                       {"stageSelectionHolder", "Stages/Panel"},
                       {"cashTEXT", "Stages/Panel/Cash"},
                       {"notEnoughCash", "Stages/Panel/NotEnough"},
                       {"playBTN", "Stages/Panel/Play"},
                       {"buyBTN", "Stages/Panel/Buy"},
                       {"priceTEXT", "Stages/Panel/Price"},
                       {"Stages", stages}};
    Json unlock = Node("Unlock", Json::array(), Json::array({TextNode("Price")}));
    Json ui = Node("UI", Json::array(),
                   Json::array({TextNode("Oranges"), Node("ComingSoon"), Node("Play"), unlock, upgrades, TextNode("Name"),
                                TextNode("Combos"), TextNode("Level"), TextNode("LevelRank"), Node("Prev", Json::array({{{"type", "UIButton"}}})),
                                Node("Next", Json::array({{{"type", "UIButton"}}})), TextNode("Difficulty"),
                                Node("Credits")}));
    // The two changes below reach into this array by index, so Players has to stay second and
    // Fader third.
    Json objects = Json::array({
        Node("Menu", Json::array({{{"type", "MakeNoise"}}, menu})),
        Node("Players", Json::array(), Json::array()),
        Node("Fader", Json::array({{{"type", "UIImage"}, {"color", {0, 0, 0, 1}}}, {{"type", "UIFader"}, {"img", "Fader"}}})),
        ui,
        Node("Glow0"), Node("Glow1"), Node("Glow2"),
        Node("Stages", Json::array({stagePanel}), Json::array({Node("Panel", Json::array(), stageNodes)})),
    });
    objects[1]["position"] = {0, 0, 5};
    // The fader starts hidden, so a test that finds it shown knows that opening the menu has
    // started a fade.
    objects[2]["active"] = false;
    return objects.dump();
}

// Gives the tests one way to open the menu and short ways to read it. Data that opening should
// find is stored before Open; stage locks that must survive are written after it, since opening
// clears them.
class CharacterMenuTest : public FrontEndTest {
protected:
    // The menu as the scene opens it: created, then its first tick.
    MenuManager& Open(const MenuOptions& o = {}, bool firstTick = true) {
        Build(MenuScene(o));
        // Without this tick the test sees the menu as created, before the opening step that
        // unlocks the fighters.
        if (firstTick) Ticks(1);
        // The sounds of opening are taken out here, so the next call gives only what the test
        // itself caused.
        NewSounds();
        // Both pointers are fetched again on each opening, because the earlier components went
        // with their scene.
        menu = Find<MenuManager>();
        stages = Find<StageSelectionManager>();
        return *menu;
    }
    float Alpha() { return At("UI/Upgrades")->GetComponent<pulp::UIPanelGroup>()->alpha; }
    // The stage locks as a fresh install has them, read again by the panel.
    void LockStages() {
        // 1 means locked. This has to follow Open, which stores every stage as unlocked, and the
        // panel notices the new values only when its object is switched off and on.
        for (const char* name : {"Street", "Docks", "Roof"}) DataFunctions::SavePlainData(Config::StageLockKey(name), 1);
        At("Stages")->SetActive(false);
        At("Stages")->SetActive(true);
    }
    bool Interactable(const std::string& path) { return At(path)->GetComponent<pulp::UIButton>()->interactable; }
    // Which copies show their two displayed-only objects.
    std::vector<bool> Displayed() {
        // The answers come in the order of the fighters, one per copy, so a test can compare the
        // whole list and also catch a second figure left showing.
        std::vector<bool> out;
        for (pulp::Object* copy : menu->_chs) out.push_back(copy->Find("Model/Body")->activeSelf());
        return out;
    }

    // The scene owns both components. The pointers are good until the next scene is made.
    MenuManager* menu = nullptr;
    StageSelectionManager* stages = nullptr;
};

// ---- opening ----

TEST_F(CharacterMenuTest, OpeningMakesStillFiguresUnderTheHolderAndStartsOnTheFighterLastPlayed) {
    // The three fighters have the ids 11, 12 and 99 in list order, so the stored id 12 leads to
    // index 1. The case without a stored id must come first, as nothing here removes one that was
    // written; an unknown id falls back to index 0.
    const struct {
        const char* what;
        int storedId;  // -1: never played
        int shown;
    } cases[] = {{"never played", -1, 0}, {"last played the second", 12, 1}, {"an id no fighter has", 77, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.NewScene("FrontEnd");
        if (c.storedId >= 0) DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, c.storedId);
        Open();
        EXPECT_EQ(menu->_characterInd, c.shown);
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(c.shown)] = true;
        EXPECT_EQ(Displayed(), expected);
        EXPECT_EQ(menu->_playerControl, menu->_chs[static_cast<std::size_t>(c.shown)]->GetComponent<PlayerControl>());
    }
    ASSERT_EQ(menu->_chs.size(), 3u);
    // The ticks give gravity and the fighters' own logic time to move a copy, so that the position
    // checked below means something.
    Ticks(30);
    for (pulp::Object* copy : menu->_chs) {
        SCOPED_TRACE(copy->name());
        EXPECT_EQ(copy->parent(), At("Players"));
        EXPECT_EQ(copy->localPosition(), pulp::Vec3(0.0f)) << "stands where the holder is, and does not fall";
        EXPECT_TRUE(copy->GetComponent<CharacterControl>()->_dontRun);
        EXPECT_TRUE(copy->GetComponent<pulp::Rigidbody>()->isKinematic);
    }
}

TEST_F(CharacterMenuTest, OpeningShowsTheStoredDifficultyLevelAndOrangesAndUnlocksEveryFighter) {
    DataFunctions::SaveData(Config::PP_Diffuculty, 2);
    DataFunctions::SaveData(Config::UnlockedLevelKey(2), 7);
    DataFunctions::SaveData(Config::PP_Orange_Count, 250);
    DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, 12);  // the locked one
    // Time is stopped on purpose before opening, so the scale of 1 found later can only come from
    // the menu.
    engine.SetTimeScale(0.0f);
    Open();
    EXPECT_EQ(Text("UI/Difficulty"), "Hard");
    // Difficulty 2 takes the third of the four colours in the scene, counted from zero.
    EXPECT_EQ(At("UI/Difficulty")->GetComponent<pulp::UIText>()->color, pulp::Vec4(1, 0.5, 0, 1));
    EXPECT_EQ(Text("UI/Level"), "Level 7");
    EXPECT_EQ(Text("UI/Oranges"), "250");
    // The coming-soon slot, id 99, is unlocked in the stored data like the other two.
    for (int id : {11, 12, 99}) EXPECT_EQ(Stored(Config::CharacterUnlockKey(id)), 1) << id;
    EXPECT_TRUE(Shown("UI/Play"));
    EXPECT_FALSE(Shown("UI/Unlock"));
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(Shown("Fader")) << "fading in";

    engine.NewScene("FrontEnd");
    // In testing mode the count shown is a fixed one, not the 250 that is still stored.
    Open({.menuTesting = true});
    EXPECT_EQ(Text("UI/Oranges"), "100000");
}

TEST_F(CharacterMenuTest, ALockedFighterShowsItsPriceUntilBought) {
    DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, 12);
    DataFunctions::SaveData(Config::PP_Orange_Count, 39);
    Open({}, false);  // created, not yet opened: nothing is unlocked yet
    EXPECT_TRUE(Shown("UI/Unlock"));
    EXPECT_FALSE(Shown("UI/Play"));
    EXPECT_EQ(Text("UI/Unlock/Price"), "40");
    // A locked fighter's upgrade panel is dimmed, not hidden, so its values can still be read
    // while the buttons are gone.
    EXPECT_EQ(Alpha(), 0.75f);
    EXPECT_FALSE(Shown("UI/Upgrades/Health/Btn"));

    Press("UnlockCharacter");
    EXPECT_EQ(Stored(Config::CharacterUnlockKey(12)), 0) << "39 oranges do not buy a fighter of 40";
    EXPECT_TRUE(NewSounds().empty());

    // The balance is changed behind the open menu. The purchase must go by the stored 40 and not
    // by the 39 read on opening, or the second press would fail like the first.
    DataFunctions::SaveData(Config::PP_Orange_Count, 40);  // won in a level meanwhile
    Press("UnlockCharacter");
    EXPECT_EQ(Stored(Config::CharacterUnlockKey(12)), 1);
    EXPECT_EQ(Stored(Config::PP_Orange_Count), 0);
    EXPECT_TRUE(Shown("UI/Play"));
    EXPECT_FALSE(Shown("UI/Unlock"));
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"ButtonStart"});
    // Reading again after a restart shows that both the unlock and the payment were saved, not
    // just held in memory.
    Restart();
    EXPECT_EQ(Stored(Config::CharacterUnlockKey(12)), 1);
    EXPECT_EQ(Stored(Config::PP_Orange_Count), 0);
}

// ---- browsing ----

TEST_F(CharacterMenuTest, SteppingBackFromTheFirstFighterShowsTheComingSoonSlotAndForwardWrapsToTheFirst) {
    Open();
    // SelectChar takes a step, not an index: one back from 0 among three fighters wraps to 2, and
    // one forward from 2 wraps to 0.
    Press("SelectChar", "-1");
    EXPECT_EQ(menu->_characterInd, 2);
    // The coming-soon slot has nothing to upgrade, play or unlock, so the panel is fully
    // transparent and both buttons are gone.
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Shown("UI/Play"));
    EXPECT_FALSE(Shown("UI/Unlock"));
    EXPECT_TRUE(Shown("UI/ComingSoon"));
    EXPECT_EQ(Displayed(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ((std::vector<bool>{Shown("Glow0"), Shown("Glow1"), Shown("Glow2")}), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"CharSelect"});

    Press("SelectChar", "1");
    EXPECT_EQ(menu->_characterInd, 0);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Shown("UI/Play"));
    EXPECT_FALSE(Shown("UI/ComingSoon"));
    EXPECT_EQ(Text("UI/Name"), "Brawler");

    // SelectCharacter takes the index itself, so 1 is the second fighter whichever one was shown
    // before.
    Press("SelectCharacter", "1");
    EXPECT_EQ(Text("UI/Name"), "Locked");
    EXPECT_TRUE(Shown("Glow1"));
    EXPECT_FALSE(Shown("Glow0"));
}

TEST_F(CharacterMenuTest, ArgumentsThatAreNotANumberOrNoFighterWarnAndChangeNothing) {
    Open();
    // Three fighters make 3 one too many, and -1 is a step for SelectChar but no index for
    // SelectCharacter. The level argument must be a whole number, so 1.5 is refused and not cut
    // down to 1.
    const std::pair<const char*, const char*> presses[] = {
        {"SelectChar", "left"}, {"SelectCharacter", "3"}, {"SelectCharacter", "-1"},
        {"ChangeDifficulty", ""}, {"SelectLevel", "1.5"}};
    for (const auto& [action, argument] : presses) {
        SCOPED_TRACE(std::string(action) + " " + argument);
        // A new capture for each press keeps the count at exactly one warning per bad argument.
        pulp::LogCapture log;
        // The press still reports true, because the action was found; it is the argument that gets
        // turned down.
        EXPECT_TRUE(Press(action, argument));
        EXPECT_EQ(log.WarningCount(), 1);
        EXPECT_EQ(menu->_characterInd, 0);
        EXPECT_EQ(menu->_diffuculty, 0);
        EXPECT_EQ(menu->_level, 1);
        EXPECT_TRUE(NewSounds().empty());
    }
}

// ---- upgrades ----

TEST_F(CharacterMenuTest, TheUpgradeRowsShowTheFightersStatsWithOneDecimal) {
    // Each health upgrade adds 0.5 to the base of 25.0, so two of them give the 26.0 expected in
    // the first row.
    DataFunctions::SaveData(Config::HealthUpgradeKey(11), 2);
    Open();
    // The fill is the value divided by the largest one the bar can show, 26.0 of 72.5 for health.
    // The weapon bar uses the stored 0.45 and not the 4.5 that is printed.
    const struct {
        const char* row;
        const char* value;
        const char* price;
        float fill;
    } rows[] = {
        {"Health", "26.0", "30", 26.0f / 72.5f},
        {"Weapon", "4.5", "15", 0.45f / 5.0f},  // stored 0.45, shown ten times larger
        {"Punch", "5.0", "30", 5.0f / 24.0f},
        {"Kick", "6.0", "35", 6.0f / 24.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const std::string at = std::string("UI/Upgrades/") + r.row + "/";
        EXPECT_EQ(Text(at + "Value"), r.value);
        EXPECT_EQ(Text(at + "Price"), r.price);
        EXPECT_FLOAT_EQ(At(at + "Bar")->GetComponent<pulp::UIImage>()->fillAmount, r.fill);
        EXPECT_TRUE(Shown(at + "Btn"));
    }
    EXPECT_EQ(Text("UI/Name"), "Brawler");
    EXPECT_EQ(Text("UI/Combos"), "3 Combos");
}

TEST_F(CharacterMenuTest, AnUpgradeIsBoughtWithExactlyItsPriceAndNotWithOneLess) {
    const struct {
        int oranges;
        bool bought;
    } cases[] = {{30, true}, {29, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oranges);
        engine.NewScene("FrontEnd");
        // The first case leaves one upgrade stored, so the count is put back before the second;
        // otherwise it would start from 25.5.
        DataFunctions::SaveData(Config::HealthUpgradeKey(11), 0);
        DataFunctions::SaveData(Config::PP_Orange_Count, c.oranges);
        Open();
        Press("UpgradeHealth");
        EXPECT_EQ(Stored(Config::PP_Orange_Count), c.bought ? 0 : 29);
        EXPECT_EQ(Stored(Config::HealthUpgradeKey(11)), c.bought ? 1 : 0);
        EXPECT_EQ(Text("UI/Oranges"), c.bought ? "0" : "29");
        EXPECT_EQ(Text("UI/Upgrades/Health/Value"), c.bought ? "25.5" : "25.0");
        // Whatever is left does not cover the next one: the price says so before a press.
        EXPECT_EQ(At("UI/Upgrades/Health/Price")->GetComponent<pulp::UIText>()->color, menu->_tooDearColor);
        EXPECT_EQ(NewSounds(), c.bought ? std::vector<std::string>{"ButtonStart"} : std::vector<std::string>{});
        Restart();  // the oranges and the upgrade both reached the disk
        EXPECT_EQ(Stored(Config::PP_Orange_Count), c.bought ? 0 : 29);
        EXPECT_EQ(Stored(Config::HealthUpgradeKey(11)), c.bought ? 1 : 0);
    }
}

TEST_F(CharacterMenuTest, EachUpgradeBuysItsOwnStat) {
    DataFunctions::SaveData(Config::PP_Orange_Count, 1000);
    Open();
    // Each purchase adds 0.2 to its stat. The weapon value goes from 0.45 to 0.65, which reads as
    // 4.5 and 6.5 because it is shown ten times larger.
    const struct {
        const char* action;
        std::string key;
        const char* row;
        const char* value;
        int price;
    } cases[] = {
        {"UpgradeWeaponTecnique", Config::WeaponTechniqueUpgradeKey(11), "Weapon", "6.5", 15},
        {"UpgradePunchPower", Config::PunchUpgradeKey(11), "Punch", "5.2", 30},
        {"UpgradeKickPower", Config::KickUpgradeKey(11), "Kick", "6.2", 35},
    };
    // The balance is carried through the cases, 1000 to 985 to 955 to 920, so a wrong price in one
    // shows in those after it too.
    int left = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        Press(c.action);
        left -= c.price;
        EXPECT_EQ(Stored(c.key), 1);
        EXPECT_EQ(Stored(Config::PP_Orange_Count), left);
        EXPECT_EQ(Text(std::string("UI/Upgrades/") + c.row + "/Value"), c.value);
    }
}

TEST_F(CharacterMenuTest, TheFifthUpgradeHidesItsButtonWhicheverFighterWasShownBefore) {
    DataFunctions::SaveData(Config::PP_Orange_Count, 1000);
    // Four health upgrades leave the first fighter one short of the limit, while the second has
    // already reached it for punch. Different rows are full on each, so a button state left over
    // from the other fighter would be seen.
    DataFunctions::SaveData(Config::HealthUpgradeKey(11), 4);
    DataFunctions::SaveData(Config::PunchUpgradeKey(12), 5);
    Open();
    EXPECT_TRUE(Shown("UI/Upgrades/Health/Btn"));
    Press("UpgradeHealth");
    EXPECT_EQ(Stored(Config::HealthUpgradeKey(11)), 5);
    EXPECT_FALSE(Shown("UI/Upgrades/Health/Btn"));
    EXPECT_TRUE(Shown("UI/Upgrades/Punch/Btn"));

    Press("SelectChar", "1");  // the other fighter: its maxed punch row is hidden, health is back
    EXPECT_TRUE(Shown("UI/Upgrades/Health/Btn"));
    EXPECT_FALSE(Shown("UI/Upgrades/Punch/Btn"));
    Press("SelectChar", "-1");
    EXPECT_FALSE(Shown("UI/Upgrades/Health/Btn"));
    EXPECT_TRUE(Shown("UI/Upgrades/Punch/Btn"));
}

// ---- difficulty and levels ----

TEST_F(CharacterMenuTest, DifficultyWrapsBothWaysAndEachChangeStartsAtTheHighestLevelReached) {
    DataFunctions::SaveData(Config::PP_Diffuculty, 3);
    DataFunctions::SaveData(Config::UnlockedLevelKey(3), 4);
    DataFunctions::SaveData(Config::UnlockedLevelKey(0), 9);
    Open();
    // SelectLevel takes a step: from 4 down to 2. That choice is left behind so the next change of
    // difficulty has something to replace.
    Press("SelectLevel", "-2");
    EXPECT_EQ(Text("UI/Level"), "Level 2");

    // Insane is the last of four, so one step forward goes from 3 round to 0, where the highest
    // level reached is 9.
    Press("ChangeDifficulty", "1");
    EXPECT_EQ(Text("UI/Difficulty"), "Easy");
    EXPECT_EQ(Stored(Config::PP_Diffuculty), 0);
    EXPECT_EQ(Text("UI/Level"), "Level 9");
    Press("SelectLevel", "-5");
    EXPECT_EQ(Text("UI/Level"), "Level 4");

    NewSounds();
    // One step back from 0 goes round to 3, and the level returns to that difficulty's own
    // highest, 4.
    Press("ChangeDifficulty", "-1");
    EXPECT_EQ(Text("UI/Difficulty"), "Insane");
    EXPECT_EQ(At("UI/Difficulty")->GetComponent<pulp::UIText>()->color, pulp::Vec4(1, 0, 0, 1));
    EXPECT_EQ(Stored(Config::PP_Diffuculty), 3);
    EXPECT_EQ(Text("UI/Level"), "Level 4");
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"CharSelect"});
}

// Covers both ends of the stored progress and one value between them. A stored 0 still offers
// level 1, and a stored 25 is held at 24, the last level.
TEST_F(CharacterMenuTest, TheLevelChoiceStaysBetweenOneAndTheHighestLevelReached) {
    const struct {
        int stored;
        int level;
        bool previous, next;
    } cases[] = {
        {0, 1, false, false},   // nothing finished yet
        {25, 24, true, false},  // the last level finished: it stays the highest
        {5, 5, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine.NewScene("FrontEnd");
        DataFunctions::SaveData(Config::UnlockedLevelKey(0), c.stored);
        Open();
        EXPECT_EQ(menu->_level, c.level);
        EXPECT_EQ(menu->_lastLevel, c.level);
        EXPECT_EQ(Text("UI/Level"), "Level " + std::to_string(c.level));
        EXPECT_EQ(Interactable("UI/Prev"), c.previous);
        EXPECT_EQ(Interactable("UI/Next"), c.next);
        // This is the largest int, so adding it to the current level would overflow. The step has
        // to be limited without forming that sum.
        Press("SelectLevel", "2147483647");
        EXPECT_EQ(menu->_level, c.level) << "never above the highest";
        // Thirty steps back is more than all 24 levels, so it must stop at 1 from any starting
        // level.
        Press("SelectLevel", "-30");
        EXPECT_EQ(menu->_level, 1);
        EXPECT_FALSE(Interactable("UI/Prev"));
        // Forward opens up again only if there is a higher level to return to; with level 1 as the
        // highest, both buttons stay off.
        EXPECT_EQ(Interactable("UI/Next"), c.level > 1);
    }
}

TEST_F(CharacterMenuTest, TheLevelChoiceShowsTheLevelsBestRankOnTheChosenDifficulty) {
    DataFunctions::SaveData(Config::UnlockedLevelKey(0), 3);
    DataFunctions::SaveData(Config::UnlockedLevelKey(1), 3);
    // The key takes the level first and the difficulty second. Level 3 has a different rank on
    // each of the two difficulties, so mixing them up would show.
    DataFunctions::SaveData(Config::BestRankKey(3, 0), 4);
    DataFunctions::SaveData(Config::BestRankKey(2, 0), 2);
    DataFunctions::SaveData(Config::BestRankKey(3, 1), 5);
    Open();
    EXPECT_EQ(Text("UI/LevelRank"), "BEST A");
    Press("SelectLevel", "-1");
    EXPECT_EQ(Text("UI/LevelRank"), "BEST C");
    Press("SelectLevel", "-1");
    EXPECT_EQ(Text("UI/LevelRank"), "") << "level 1 not won yet";
    // The change also moves the choice from level 1 to 3, the highest reached on the new
    // difficulty, and that is the level whose rank is shown.
    Press("ChangeDifficulty", "1");
    EXPECT_EQ(Text("UI/LevelRank"), "BEST S") << "Normal's own, on the highest level reached there";
}

// ---- leaving, credits ----

TEST_F(CharacterMenuTest, PlayHandsTheFighterTemplateAndLevelOverAndLoadsTheLevelAfterTheFade) {
    Open();
    Press("PlayGame");  // at once, while the opening fade is still under way
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"ButtonStart"});
    EXPECT_EQ(GlobalVariables::_player, "Fighters/MenuBrawler");
    EXPECT_EQ(GlobalVariables::_level, 1);
    EXPECT_EQ(Stored(Config::PP_SelectedCharacter_ID), 11);
    // The two waits stand on either side of the load: nothing after 0.45 seconds, the level after
    // 0.55. The fader has to be opaque by the first, so the switch of scenes is not seen.
    Seconds(0.45f);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(Shown("Fader"));
    EXPECT_FLOAT_EQ(At("Fader")->GetComponent<pulp::UIImage>()->color.a, 1.0f) << "covered before the level loads";
    Seconds(0.1f);
    ASSERT_EQ(loaded, std::vector<std::string>{"Level"});
    pulp::Object* player = scene().Find("Player");
    ASSERT_NE(player, nullptr);
    // The level's player has the id of the chosen fighter, which shows that the template handed
    // over was the one used.
    EXPECT_EQ(player->GetComponent<PlayerControl>()->_id, 11);
}

TEST_F(CharacterMenuTest, CreditsToggleAndTheStagePanelPutsTheFiguresAway) {
    Open();
    // The credits are switched off first, so the two presses have a known state to toggle from.
    At("UI/Credits")->SetActive(false);
    Press("OpenCloseCreditMenu");
    EXPECT_TRUE(Shown("UI/Credits"));
    Press("OpenCloseCreditMenu");
    EXPECT_FALSE(Shown("UI/Credits"));
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"CharSelect", "CharSelect"}));

    Press("ShowStages");
    EXPECT_TRUE(Shown("Stages/Panel"));
    // The figures stand in the scene and not in the panel, so their holder has to be switched off
    // as well, and on again when the panel closes.
    EXPECT_FALSE(Shown("Players"));
    Press("HideStages");
    EXPECT_FALSE(Shown("Stages/Panel"));
    EXPECT_TRUE(Shown("Players"));
}

TEST_F(CharacterMenuTest, TheTurntableTurnsTheFiguresOnRealTimeEvenWhenTheGameIsPaused) {
    Build(R"([{"name": "Figure", "components": [{"type": "Turntable"}]}])");
    // With the game's time stopped, a turn driven by scaled time would stay at 0. One real second
    // gives 20 degrees.
    engine.SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_NEAR(At("Figure")->localEulerAngles().y, 20.0f, 0.5f);
}

// ---- stage panel ----

TEST_F(CharacterMenuTest, TheStagePanelStartsHiddenWithEveryStageUnlocked) {
    // The locks are stored before opening, so the zeros found below must have been written by the
    // opening itself.
    for (const char* name : {"Street", "Docks", "Roof"}) DataFunctions::SavePlainData(Config::StageLockKey(name), 1);
    DataFunctions::SaveData(Config::PP_Orange_Count, 75);
    Open();
    for (const char* name : {"Street", "Docks", "Roof"}) {
        SCOPED_TRACE(name);
        // The default is 1, so a key that was missing would read as locked; only a stored 0
        // passes.
        EXPECT_EQ(DataFunctions::GetPlainIntData(Config::StageLockKey(name), 1), 0);
        EXPECT_TRUE(Interactable(std::string("Stages/Panel/") + name));
        EXPECT_FALSE(Shown(std::string("Stages/Panel/") + name + "/Lock"));
        EXPECT_FALSE(Shown(std::string("Stages/Panel/") + name + "/Selected"));
    }
    for (const char* hidden : {"Stages/Panel", "Stages/Panel/Play", "Stages/Panel/Buy", "Stages/Panel/NotEnough"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(Text("Stages/Panel/Cash"), "75");

    engine.NewScene("FrontEnd");
    Open({.stagesTesting = true});
    EXPECT_EQ(Text("Stages/Panel/Cash"), "1000000");
}

TEST_F(CharacterMenuTest, EachActivationReadsTheLocksAgainAndAFreeStageIsNeverLocked) {
    Open();
    // Street is stored as locked although its price is 0, which is the contradiction the panel has
    // to settle in favour of free.
    for (const char* name : {"Street", "Docks"}) DataFunctions::SavePlainData(Config::StageLockKey(name), 1);
    DataFunctions::SavePlainData(Config::StageLockKey("Roof"), 0);
    At("Stages")->SetActive(false);
    At("Stages")->SetActive(true);
    const struct {
        const char* name;
        bool locked;
    } cases[] = {{"Street", false}, {"Docks", true}, {"Roof", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // c refers to an element of cases, so the difference of the addresses is its index. The
        // cases must therefore keep the order of the scene's stages.
        EXPECT_EQ(stages->Stages[&c - cases].IsLocked, c.locked);
        EXPECT_EQ(DataFunctions::GetPlainIntData(Config::StageLockKey(c.name), 1), c.locked ? 1 : 0)
            << "the free stage's flag is written back as unlocked";
        EXPECT_EQ(Interactable(std::string("Stages/Panel/") + c.name), !c.locked);
    }
}

TEST_F(CharacterMenuTest, SelectingAStageStoresItAndStartingItPlaysTheLevelAfterIt) {
    Open();
    Press("ShowStages");
    // Stages count from 0 and levels from 1, so stage 2 is Roof and leads to level 3 when it is
    // played.
    Press("SelectThisStage", "2");
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_CurrentSelectedStage), 2);
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"ButtonStart"});
    EXPECT_EQ((std::vector<bool>{Shown("Stages/Panel/Street/Selected"), Shown("Stages/Panel/Docks/Selected"),
                                 Shown("Stages/Panel/Roof/Selected")}),
              (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Shown("Stages/Panel/Play"));
    EXPECT_FALSE(Shown("Stages/Panel/Buy"));

    Press("PlayWithThisLevel");
    EXPECT_EQ(menu->_level, 3);
    EXPECT_EQ(GlobalVariables::_level, 3);
    EXPECT_EQ(GlobalVariables::_player, "Fighters/MenuBrawler");
    // The load is only scheduled at this point; the level itself comes after the fade.
    EXPECT_TRUE(menu->IsInvoking("loadLevel"));

    // The capture begins after the valid presses, so the one warning counted belongs to the stage
    // index past the end.
    pulp::LogCapture log;
    EXPECT_TRUE(Press("SelectThisStage", "3"));
    EXPECT_EQ(log.WarningCount(), 1) << "there is no fourth stage";
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_CurrentSelectedStage), 2);
}

TEST_F(CharacterMenuTest, ALockedStageIsBoughtWithExactlyItsPriceAndOneLessOnlyShowsTheNotice) {
    const struct {
        int oranges;
        bool bought;
    } cases[] = {{40, true}, {39, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oranges);
        engine.NewScene("FrontEnd");
        DataFunctions::SaveData(Config::PP_Orange_Count, c.oranges);
        Open();
        // Opening unlocks the stages, and in the second round the first has also bought Docks, so
        // they are locked again each time.
        LockStages();
        Press("SelectThisStage", "1");
        EXPECT_TRUE(Shown("Stages/Panel/Buy"));
        EXPECT_FALSE(Shown("Stages/Panel/Play"));
        EXPECT_EQ(Text("Stages/Panel/Price"), "40");

        pulp::LogCapture log;
        // At 40 the price is met exactly and nothing is left. At 39 the balance, the lock and the
        // Buy button stay as they were, and the notice appears.
        Press("BuyThisStage");
        EXPECT_TRUE(log.Contains("STAGE PRICE is : 40 and PLAYER has   : " + std::to_string(c.oranges)));
        EXPECT_EQ(log.Contains("Not EnoughCash"), !c.bought);
        EXPECT_EQ(Shown("Stages/Panel/NotEnough"), !c.bought);
        EXPECT_EQ(Stored(Config::PP_Orange_Count), c.bought ? 0 : 39);
        EXPECT_EQ(Text("Stages/Panel/Cash"), c.bought ? "0" : "39");
        EXPECT_EQ(DataFunctions::GetPlainIntData(Config::StageLockKey("Docks"), 1), c.bought ? 0 : 1);
        EXPECT_EQ(Shown("Stages/Panel/Play"), c.bought);
        EXPECT_EQ(Shown("Stages/Panel/Buy"), !c.bought);
        // After the restart the money and the lock must agree: either both changed or neither did.
        Restart();
        EXPECT_EQ(Stored(Config::PP_Orange_Count), c.bought ? 0 : 39);
        EXPECT_EQ(DataFunctions::GetPlainIntData(Config::StageLockKey("Docks"), 1), c.bought ? 0 : 1);
    }
}

// Follows one balance through both screens: 100 less 40 for the stage is 60, less 30 for health is
// 30. Each purchase has to start from the stored amount, and each screen must show what the other
// has spent.
TEST_F(CharacterMenuTest, SpendingInOneScreenIsNeverUndoneByTheOther) {
    DataFunctions::SaveData(Config::PP_Orange_Count, 100);
    Open();
    LockStages();
    Press("SelectThisStage", "1");
    Press("BuyThisStage");  // 40
    EXPECT_EQ(Stored(Config::PP_Orange_Count), 60);
    EXPECT_EQ(Text("UI/Oranges"), "60") << "the character menu shows what is left";

    Press("UpgradeHealth");  // 30
    EXPECT_EQ(Stored(Config::PP_Orange_Count), 30);
    EXPECT_EQ(Text("Stages/Panel/Cash"), "30");

    Press("SelectThisStage", "2");
    // The panel read 100 when it opened, which would cover this stage. The stored 30 does not, so
    // the press has to be refused.
    Press("BuyThisStage");  // 60: not with the 30 left, whatever the panel read at the start
    EXPECT_TRUE(Shown("Stages/Panel/NotEnough"));
    EXPECT_EQ(Stored(Config::PP_Orange_Count), 30);

    DataFunctions::SaveData(Config::PP_Orange_Count, 35);  // won in a level since
    // The kick upgrade costs 35. Going by the 30 left from the last purchase, the menu would
    // refuse it; going by the stored 35, it sells and leaves 0.
    Press("UpgradeKickPower");                              // 35
    EXPECT_EQ(Stored(Config::PP_Orange_Count), 0);
}

// The game's own fighter on the menu: only the displayed copy shows its
// figure, and it stands where it was put, on its idle animation.
class GameFighterOnTheMenu : public FrontEndTest {
protected:
    // The fixture is given the game's own asset folder, so the fighter comes with its full model
    // and clips.
    GameFighterOnTheMenu() : FrontEndTest(PULP_ASSETS_DIR) {}
};

TEST_F(GameFighterOnTheMenu, StandsStillAndOnlyTheDisplayedCopyShows) {
    // The same fighter is listed twice, so what differs between the copies comes from being
    // displayed and not from the template. The menu gets none of its widgets here.
    Build(R"([
      {"name": "Menu", "components": [{"type": "MakeNoise"},
         {"type": "MenuManager", "_playersHolder": "Players", "_characters": ["Fighters/Rico", "Fighters/Rico"]}]},
      {"name": "Players", "position": [0, 0, 5]}
    ])");
    Seconds(2.0f);
    // The engine keeps running when something fails and records it, so the failure text is looked
    // at before anything else is trusted.
    ASSERT_TRUE(engine.failure().empty()) << engine.failure();
    auto* menu = Find<MenuManager>();
    ASSERT_EQ(menu->_chs.size(), 2u);
    // The first child of Model stands for the figure: shown on the copy at index 0, where the menu
    // starts, and hidden on the other.
    EXPECT_TRUE(menu->_chs[0]->Find("Model")->children().front()->activeSelf());
    EXPECT_FALSE(menu->_chs[1]->Find("Model")->children().front()->activeSelf());
    // After two seconds both copies are exactly where their holder is, the hidden one too, so
    // neither gravity nor an animation has moved them.
    for (pulp::Object* copy : menu->_chs) EXPECT_EQ(copy->position(), pulp::Vec3(0, 0, 5));
}

}  // namespace
}  // namespace frontend_test
