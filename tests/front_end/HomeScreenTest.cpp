// The splash, the home screen with its gift and rewards, the settings switches
// and the quit panel, each built as its scene would be and driven tick by tick.
#include <gtest/gtest.h>

#include <string>

#include "FrontEndFixture.h"
#include "front_end/DynmJoyOnOff.h"
#include "front_end/ExitGameScr.h"
#include "front_end/MainMenuManager.h"
#include "front_end/SplashScene.h"
#include "level/Config.h"
#include "platform/core/Input.h"
#include "platform/io/Log.h"
#include "presentation/GiveMeTheMusic.h"
#include "presentation/MakeNoise.h"

namespace frontend_test {
namespace {

// ---- splash ----

constexpr const char* kSplash = R"([
  {"name": "Splash", "components": [{"type": "SplashScene", "levelName": "Blank"}]},
  {"name": "Skip", "components": [{"type": "UIButton", "action": "SkipSplash"}]}
])";

// Music is stored as 0 before the scene exists while sound and haptics have no value at all, so
// one tick shows both halves of the rule: a missing setting becomes 1, a present one keeps what it
// holds. The wait is then checked just short of three seconds and just past them.
TEST_F(FrontEndTest, TheSplashCreatesMissingSettingsAndLoadsTheNextSceneAfterThreeSeconds) {
    DataFunctions::SaveData(Config::PP_Music, 0);  // switched off on an earlier run
    Build(kSplash);
    Ticks(1);
    EXPECT_EQ(Stored(Config::PP_Sound), 1);
    EXPECT_EQ(Stored(Config::PP_Haptic), 1);
    EXPECT_EQ(Stored(Config::PP_Music), 0) << "an existing setting is left alone";
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    Restart();  // they are on disk, not only in memory
    EXPECT_TRUE(DataFunctions::HasData(Config::PP_Sound) && DataFunctions::HasData(Config::PP_Haptic));

    Seconds(2.8f);
    EXPECT_TRUE(loaded.empty());
    Seconds(0.3f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Blank"});
}

// In the third row the click and the key both ask for the skip before the same tick runs, and
// still only one load may come of it. Comparing the whole list with a single entry catches a
// second load as well as a missing one.
TEST_F(FrontEndTest, ATapOrAKeySkipsTheSplashAndTheSceneLoadsOnce) {
    const struct {
        const char* what;
        bool tap, key;
    } cases[] = {{"a tap", true, false}, {"a key", false, true}, {"both in one tick", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.NewScene("FrontEnd");
        // The previous row left its own "Blank" in the list; if it stayed, a skip that did nothing
        // would still pass.
        loaded.clear();
        Build(kSplash);
        Ticks(2);
        if (c.tap) At("Skip")->GetComponent<pulp::UIButton>()->Click();
        if (c.key) engine.input().Tap(pulp::KeyCode::Space);
        Ticks(1);
        EXPECT_EQ(loaded, std::vector<std::string>{"Blank"});
        Seconds(4.0f);  // the wait that was cut short never loads it again
        EXPECT_EQ(loaded.size(), 1u);
    }
}

// ---- home screen ----

constexpr const char* kHome = R"([
  {"name": "Home", "components": [
     {"type": "MainMenuManager", "coinText": ["Oranges", "Settings/Oranges"],
      "settingMenu": "Settings", "exitMenu": "Quit", "accessMenu": "Access", "playerHolder": "Figure"},
     {"type": "MakeNoise"}]},
  {"name": "Figure", "active": false},
  {"name": "Oranges", "components": [{"type": "UIText", "text": "-"}]},
  {"name": "Settings", "children": [{"name": "Oranges", "components": [{"type": "UIText"}]}]},
  {"name": "Quit"},
  {"name": "Access"}
])";

TEST_F(FrontEndTest, AFreshInstallGetsFiveHundredOrangesOnceAndLaterStartsShowTheStoredTotal) {
    engine.SetTimeScale(0.0f);  // left paused by the level the player came from
    Build(kHome);
    Ticks(1);
    EXPECT_EQ(Stored(Config::PP_Orange_Count), 500);
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_GiveOneTime), 1);
    EXPECT_EQ(Text("Oranges"), "500");
    EXPECT_EQ(Text("Settings/Oranges"), "500");
    // The scene data leaves the settings and quit panels on and the figure off, the reverse of
    // what is expected here, so these three checks hold only if the home screen set them itself.
    EXPECT_FALSE(Shown("Settings"));
    EXPECT_FALSE(Shown("Quit"));
    EXPECT_TRUE(Shown("Figure"));
    EXPECT_EQ(engine.time().timeScale, 1.0f);

    DataFunctions::SaveData(Config::PP_Orange_Count, 120);  // spent in the character menu
    Restart();
    engine.NewScene("FrontEnd");
    Build(kHome);
    Ticks(1);
    // 120 tells the outcomes apart: a second gift would leave 500 if it replaced the total, or 620
    // if it added to it.
    EXPECT_EQ(Stored(Config::PP_Orange_Count), 120) << "the gift is given once";
    EXPECT_EQ(Text("Oranges"), "120");
}

// Each row has 900 stored when the screen first reads it and 120 when the button is pressed. A
// reward of 1000 must give 120 + 1000 = 1120; adding to the number read earlier would give 1900.
// In the last row two components answer the same action, and 120 + 500 = 620 shows a single grant,
// where two would give 1120.
TEST_F(FrontEndTest, RewardsAddToTheStoredTotalNotToAnOldCopy) {
    const struct {
        const char* what;
        const char* objects;
        const char* action;
        int total;
        const char* line;
    } cases[] = {
        {"home screen, 1000", kHome, "Reward1000", 1120, "show VideoAd 1000 coins"},
        {"home screen, 500", kHome, "Reward500", 620, "show VideoAd 500 coins"},
        {"a screen of its own", R"([
           {"name": "Rewards", "components": [{"type": "WatchAdForCoins", "coinText": ["Oranges"]}]},
           {"name": "Oranges", "components": [{"type": "UIText"}]}])",
         "Reward1000", 1120, "show VideoAd 1000 coins"},
        {"both on one screen: granted once", R"([
           {"name": "Rewards", "components": [{"type": "WatchAdForCoins", "coinText": ["Oranges"]}]},
           {"name": "Home", "components": [{"type": "MainMenuManager", "coinText": ["Oranges"]}]},
           {"name": "Oranges", "components": [{"type": "UIText"}]}])",
         "Reward500", 620, "show VideoAd 500 coins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.NewScene("FrontEnd");
        // With the marker already set the home screen has no gift to give, so the 900 saved next
        // is what it reads.
        DataFunctions::SavePlainData(Config::PP_GiveOneTime, 1);
        DataFunctions::SaveData(Config::PP_Orange_Count, 900);
        Build(c.objects);
        Ticks(1);
        DataFunctions::SaveData(Config::PP_Orange_Count, 120);  // spent elsewhere since the screen read it
        pulp::LogCapture log;
        EXPECT_TRUE(Press(c.action));
        EXPECT_EQ(Stored(Config::PP_Orange_Count), c.total);
        EXPECT_EQ(Text("Oranges"), std::to_string(c.total));
        EXPECT_TRUE(log.Contains(c.line));
    }
}

TEST_F(FrontEndTest, TheHomeScreensButtonsOpenPanelsLinksAndTheNextScene) {
    std::vector<std::string> opened;
    engine.SetOpenURLHook([&](const std::string& url) { opened.push_back(url); });
    Build(kHome);
    Ticks(1);
    // The rows are one session, not separate cases: nothing is rebuilt between them, so each press
    // starts from the panels the row before left. Settings is opened a second time because the
    // accessibility panel takes its place, and the figure then stays hidden until the last row
    // closes the settings.
    const struct {
        const char* action;
        const char* panel;
        bool panelShown, figureShown;
    } panels[] = {
        {"ShowSettingMenu", "Settings", true, false},
        {"HideSettingMenu", "Settings", false, true},
        {"ShowExitMenu", "Quit", true, false},
        {"HideExitMenu", "Quit", false, true},
        {"ShowSettingMenu", "Settings", true, false},
        // The accessibility panel opens in place of the settings and goes back to them.
        {"ShowAccessMenu", "Access", true, false},
        {"HideAccessMenu", "Access", false, false},
        {"HideSettingMenu", "Settings", false, true},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.action);
        EXPECT_TRUE(Press(p.action));
        EXPECT_EQ(Shown(p.panel), p.panelShown);
        EXPECT_EQ(Shown("Figure"), p.figureShown);
        // The two panels take turns, so Settings must be the opposite of Access. The figure cannot
        // show this, being hidden in both of these rows.
        if (std::string_view(p.panel) == "Access") EXPECT_EQ(Shown("Settings"), !p.panelShown);
    }
    EXPECT_TRUE(Press("OpenLink", "https://example.org/pulp"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/pulp"});
    EXPECT_TRUE(Press("StartLevel", "Blank"));
    Ticks(1);
    EXPECT_EQ(loaded, std::vector<std::string>{"Blank"});
}

// ---- settings switches ----

// An accessibility option: its key and action from the content, kept in the
// plain store, on until switched off.
TEST_F(FrontEndTest, AnOptionSwitchKeepsItsOwnKeyInThePlainStoreAndStartsOn) {
    // Off starts shown and On hidden, the reverse of a switch that defaults to on, so the first
    // check proves that the switch drew itself while being built. The key given here has to be the
    // same string as Config::PP_ScreenShake; otherwise the read after the press would fall back to
    // 1 and fail.
    Build(R"([{"name": "Switch", "components": [{"type": "OptionSwitch", "_key": "Shake", "_action": "AccessShake",
                 "selectedBTN": ["Switch/Off", "Switch/On"]}],
               "children": [{"name": "Off"}, {"name": "On", "active": false}]}])");
    EXPECT_TRUE(Shown("Switch/On")) << "never saved: on";
    EXPECT_TRUE(Press("AccessShake"));
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_ScreenShake, 1), 0);
    EXPECT_TRUE(Shown("Switch/Off"));
    EXPECT_FALSE(DataFunctions::HasData(Config::PP_ScreenShake)) << "not in the protected store";
    EXPECT_TRUE(Press("AccessShakeNow", "1"));
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_ScreenShake, 1), 1);
    Restart();
    // The fallback is 0 here, unlike in the reads above, so a key missing from the file cannot
    // pass for an option that is on.
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_ScreenShake, 0), 1) << "on disk";
}

TEST_F(FrontEndTest, EachSwitchStoresItsSettingAndShowsItsIndicatorWhenPressed) {
    const struct {
        const char* type;
        std::string_view key;
        const char* click;
        const char* now;
    } switches[] = {
        {"MusicOnOff", Config::PP_Music, "MusicOnOff", "MusicOnOffNow"},
        {"SoundOnOff", Config::PP_Sound, "SoundOnOff", "SoundOnOffNow"},
        {"HapticOnOff", Config::PP_Haptic, "HapticOnOff", "HapticOnOffNow"},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.type);
        engine.NewScene("FrontEnd");
        // Saved before the scene is built, because the switch draws its indicators from the store
        // at creation and no tick runs before the first check.
        DataFunctions::SaveData(s.key, 1);
        Build(std::string(R"([{"name": "Switch", "components": [{"type": ")") + s.type +
              R"(", "selectedBTN": ["Switch/Off", "Switch/On"]}],
              "children": [{"name": "Off"}, {"name": "On", "active": false}]}])");
        // Gives the Off child first and the On child second, so (false, true) reads as switched
        // on.
        auto indicators = [&] { return std::pair(Shown("Switch/Off"), Shown("Switch/On")); };
        EXPECT_EQ(indicators(), std::pair(false, true)) << "drawn as stored when created";

        EXPECT_TRUE(Press(s.click));
        EXPECT_EQ(Stored(s.key), 0);
        EXPECT_EQ(indicators(), std::pair(true, false)) << "a click redraws the switch";
        EXPECT_TRUE(Press(s.click));
        EXPECT_EQ(Stored(s.key), 1);
        EXPECT_EQ(indicators(), std::pair(false, true));

        EXPECT_TRUE(Press(s.now, "0"));
        EXPECT_EQ(Stored(s.key), 0);
        EXPECT_EQ(indicators(), std::pair(true, false));
        // The setting is 0 at this point, so an argument taken for "on" would turn it to 1 and
        // show. Refusing means one warning and no write, though the press itself still succeeds.
        // The capture is made anew for each value, which keeps the count per press.
        for (const char* bad : {"on", "2", ""}) {
            SCOPED_TRACE(bad);
            pulp::LogCapture log;
            EXPECT_TRUE(Press(s.now, bad));
            EXPECT_EQ(log.WarningCount(), 1);
            EXPECT_EQ(Stored(s.key), 0);
        }
    }
}

TEST_F(FrontEndTest, SwitchingMusicOffStoresZeroAndSilencesTheTrackThatKeepsPlaying) {
    DataFunctions::SaveData(Config::PP_Music, 1);
    Build(R"([
      {"name": "Music", "components": [{"type": "GiveMeTheMusic", "_menu": true}]},
      {"name": "Switch", "components": [{"type": "MusicOnOff", "selectedBTN": ["Switch/Off", "Switch/On"]}],
       "children": [{"name": "Off"}, {"name": "On"}]}
    ])");
    const int voice = Find<GiveMeTheMusic>()->voice();
    pulp::Audio& audio = engine.audio();
    EXPECT_FLOAT_EQ(audio.VolumeOf(voice), 0.75f);
    // Taken while the track is already running. Volume and IsPlaying alone could not tell a
    // resumed track from one started again on the same voice; an unchanged count can.
    const auto plays = audio.totalPlays();

    Press("MusicOnOff");
    EXPECT_EQ(Stored(Config::PP_Music), 0);
    EXPECT_EQ(audio.VolumeOf(voice), 0.0f);
    EXPECT_TRUE(audio.IsPlaying(voice)) << "the track goes on, unheard";
    Press("MusicOnOffNow", "1");
    EXPECT_FLOAT_EQ(audio.VolumeOf(voice), 0.75f);
    EXPECT_EQ(audio.totalPlays(), plays) << "switching on resumes the track, it does not restart it";
}

// The click follows the setting as it is after the press, not before it: switching off gives no
// sound, switching on gives CharSelect.
TEST_F(FrontEndTest, SwitchingSoundOffSilencesEveryVoiceAndOnlyTheSwitchOnClicks) {
    DataFunctions::SaveData(Config::PP_Sound, 1);
    Build(R"([
      {"name": "Sound", "components": [{"type": "MakeNoise", "_sourceCount": 3}]},
      {"name": "Switch", "components": [{"type": "SoundOnOff", "selectedBTN": ["Switch/Off", "Switch/On"]}],
       "children": [{"name": "Off"}, {"name": "On"}]}
    ])");
    Find<MakeNoise>()->PlaySFX("Pick");
    // Called for its effect: it clears out the Pick just played, so the later checks see only what
    // the switch adds.
    NewSounds();
    Press("SoundOnOff");
    EXPECT_EQ(Stored(Config::PP_Sound), 0);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(engine.audio().VolumeOf(v), 0.0f) << "voice " << v;
    EXPECT_TRUE(NewSounds().empty()) << "switched off: the click is not heard";
    Press("SoundOnOff");
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"CharSelect"});
}

// The stored layout is also the index into texts: 0 shows Fixed, 1 shows Floating. Two clicks go
// from the unset 0 to 1 and back to 0, so both directions are covered.
TEST_F(FrontEndTest, TheJoystickSwitchTogglesTheStoredLayoutAndItsLabel) {
    Build(R"([
      {"name": "Sound", "components": [{"type": "MakeNoise"}]},
      {"name": "Joystick", "components": [{"type": "DynmJoyOnOff", "texts": ["Fixed", "Floating"]}],
       "children": [{"name": "Label", "components": [{"type": "UIText"}]}]}
    ])");
    EXPECT_EQ(Text("Joystick/Label"), "Fixed") << "never chosen: layout 0";
    const struct {
        int stored;
        const char* label;
    } clicks[] = {{1, "Floating"}, {0, "Fixed"}};
    for (const auto& c : clicks) {
        NewSounds();
        EXPECT_TRUE(Press("DynmJoyOnOff"));
        EXPECT_EQ(Stored(Config::PP_DynmJoy), c.stored);
        EXPECT_EQ(Text("Joystick/Label"), c.label);
        EXPECT_EQ(NewSounds(), std::vector<std::string>{"CharSelect"});
    }
}

// ---- the quit panel and the back key ----

// The home screen as a player meets it: the exit button and the quit panel's
// "no" answer the back key, so does the settings panel's close button.
constexpr const char* kHomeWithPanels = R"([
  {"name": "Navigation", "components": [{"type": "UINavigation"}]},
  {"name": "Home", "components": [
     {"type": "MainMenuManager", "settingMenu": "Settings", "exitMenu": "Unused"},
     {"type": "ExitGameScr", "_menu": "Quit"},
     {"type": "UIPanelGroup"}],
   "children": [
     {"name": "Exit", "components": [
        {"type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "size": [80, 80]},
        {"type": "UIImage"}, {"type": "UIButton", "action": "OpenCloseMenu", "back": true}]},
     {"name": "Gear", "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [80, 80]},
        {"type": "UIImage"}, {"type": "UIButton", "action": "ShowSettingMenu"}]}]},
  {"name": "Unused"},
  {"name": "Quit", "components": [{"type": "UIPanelGroup"}], "children": [
     {"name": "No", "components": [
        {"type": "UIRect", "offset": [-120, 0], "size": [160, 70]},
        {"type": "UIImage"}, {"type": "UIButton", "action": "OpenCloseMenu", "back": true}]},
     {"name": "Yes", "components": [
        {"type": "UIRect", "offset": [120, 0], "size": [160, 70]},
        {"type": "UIImage"}, {"type": "UIButton", "action": "ExitGame"}]}]},
  {"name": "Settings", "components": [{"type": "UIPanelGroup"}, {"type": "UIImage"}], "children": [
     {"name": "Close", "components": [
        {"type": "UIRect", "size": [80, 80]},
        {"type": "UIImage"}, {"type": "UIButton", "action": "HideSettingMenu", "back": true}]}]}
])";

// Two buttons marked back share the action OpenCloseMenu: Exit on the home screen and No in the
// quit panel. Each press of the key must reach just one of them; if both answered in the same
// tick, the panel would toggle twice and end as it began.
TEST_F(FrontEndTest, TheBackKeyOpensAndClosesTheQuitPanelAndClosingPutsBackTheTimeScale) {
    Build(kHomeWithPanels);
    Ticks(1);
    EXPECT_FALSE(Shown("Quit"));
    // A half differs from the normal 1, so the check after closing can tell a value put back from
    // one merely reset: 0.5 when the panel opens, 1 while it is up, 0.5 again once it is shut.
    engine.SetTimeScale(0.5f);
    Ticks(1);

    engine.input().Tap(pulp::KeyCode::Escape);
    Ticks(1);
    EXPECT_TRUE(Shown("Quit"));
    EXPECT_EQ(engine.time().timeScale, 0.5f) << "opening leaves the time scale alone";
    engine.SetTimeScale(1.0f);  // something else changed it while the panel was up
    Ticks(1);                   // the key is let go before the second press

    engine.input().Tap(pulp::KeyCode::Escape);
    Ticks(1);
    EXPECT_FALSE(Shown("Quit"));
    EXPECT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_FALSE(engine.quitRequested());

    At("Exit")->GetComponent<pulp::UIButton>()->Click();
    At("Quit/Yes")->GetComponent<pulp::UIButton>()->Click();
    EXPECT_TRUE(engine.quitRequested());
}

// Three buttons are marked back here, Exit, No and Close, and the key belongs to the one in the
// panel that is open. Had Exit answered too, the quit panel would be up after the tick.
TEST_F(FrontEndTest, WithTheSettingsOpenTheBackKeyClosesThemAndLeavesTheQuitPanelShut) {
    Build(kHomeWithPanels);
    Ticks(1);
    At("Home/Gear")->GetComponent<pulp::UIButton>()->Click();
    // A hard stop, since the later check that the settings are closed would pass just as well if
    // they had never opened.
    ASSERT_TRUE(Shown("Settings"));
    engine.input().Tap(pulp::KeyCode::Escape);
    Ticks(1);
    EXPECT_FALSE(Shown("Settings"));
    EXPECT_FALSE(Shown("Quit"));
}

}  // namespace
}  // namespace frontend_test
