// The game's own front-end scenes, as a player meets them: walked by keys
// alone from the splash into a level, laid out on every screen shape with
// thumb-sized buttons, and the first-start gift given once per install.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SaveData.h"
#include "control/PlayerControl.h"
#include "fighters/MoveList.h"
#include "front_end/ControlsMenu.h"
#include "front_end/MenuManager.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/io/Preferences.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UINavigation.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

class FrontEndScenesTest : public ::testing::Test {
protected:
    FrontEndScenesTest()
        : saveDir_(fs::temp_directory_path() / ("pulp-front-end-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(counter_++))) {
        fs::remove_all(saveDir_);
        Start();
    }
    ~FrontEndScenesTest() override {
        engine_.reset();
        saves_.reset();
        fs::remove_all(saveDir_);
        GlobalVariables::_level = 0;
        GlobalVariables::_player.clear();
    }
    // A start of the app on the same saves, as a player opening it again.
    void Start() {
        engine_.reset();
        saves_.reset();
        saves_ = std::make_unique<SaveData>(saveDir_);
        engine_ = std::make_unique<Engine>(PULP_ASSETS_DIR, 5);
    }
    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->scene(); }
    std::string sceneName() { return engine_->scene() ? engine_->scene()->name() : ""; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }
    void Press(KeyCode key) {
        engine_->input().Tap(key);
        Frames(2);
    }
    std::string Focused() {
        auto* nav = scene().FindComponent<UINavigation>();
        UIButton* b = nav ? nav->focused() : nullptr;
        return b ? b->object().Path() : "";
    }
    bool Shown(const std::string& path) {
        Object* o = scene().Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        Object* o = scene().Find(path);
        auto* t = o ? o->GetComponent<UIText>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }

    // Everything shown on the screen lies on it, and every button a finger
    // can reach is at least 88 reference pixels tall: 48 dp on a phone held
    // sideways, whose short side is about 390 dp for the 720 of the layout.
    void ExpectFits(const std::string& what) {
        for (Vec2 size : {Vec2(1280, 720), Vec2(2340, 1080), Vec2(2400, 1080), Vec2(1024, 768)}) {
            SCOPED_TRACE(what + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            const UIScreen screen = UIScreen::Of(size);
            int reachable = 0;
            ForEachUIElement(scene(), screen, [&](const UIElement& e) {
                if (e.alpha <= 0.0f || (!e.text && !e.button)) return;
                const std::string path = e.object->Path();
                EXPECT_GE(e.rect.min.x, -0.5f) << path;
                EXPECT_GE(e.rect.min.y, -0.5f) << path;
                EXPECT_LE(e.rect.max.x, size.x + 0.5f) << path;
                EXPECT_LE(e.rect.max.y, size.y + 0.5f) << path;
                if (!e.button || e.object != &e.button->object()) return;
                if (UIHitTest(scene(), e.rect.center(), screen).button != e.button) return;
                ++reachable;
                // The splash's whole screen is its one button.
                EXPECT_GE(e.rect.size().y / screen.scale, 88.0f) << path;
                EXPECT_GE(e.rect.size().x / screen.scale, 72.0f) << path;
            });
            EXPECT_GT(reachable, 0);
        }
    }

    // A tap on a button: its click, between ticks.
    void Click(const std::string& path) {
        Object* o = scene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        Engine::SceneChangesWait wait(*engine_);
        o->GetComponent<UIButton>()->Click();
    }
    // The home screen with its controls panel open, as SETTINGS and CONTROLS open it.
    void OpenControls() {
        engine().LoadScene("preMenu");
        Frames(2);
        Click("Home/SettingsButton");
        Frames(1);
        Click("Settings/Card/Controls");
        Frames(2);
        ASSERT_TRUE(Shown("ControlsPanel"));
        ASSERT_FALSE(Shown("Settings"));
    }
    // A key or a button pressed on a device, as the device hands it over between ticks.
    void Offer(BindingDevice device, const std::string& name) {
        EXPECT_TRUE(engine().bindings().Offer(device, name)) << "no row was waiting for " << name;
        Frames(2);
    }
    Vec4 Colour(const std::string& path) { return scene().Find(path)->GetComponent<UIText>()->color; }

    static inline int counter_ = 0;
    fs::path saveDir_;
    std::unique_ptr<SaveData> saves_;
    std::unique_ptr<Engine> engine_;
};

// The walk of a player with a keyboard (or a gamepad's d-pad and A): every
// screen has a focus from its first frame, arrows move it, Enter presses it,
// Escape goes one screen back, and the stage panel starts its level.
TEST_F(FrontEndScenesTest, KeysAloneWalkFromTheSplashIntoTheFirstLevel) {
    engine().LoadScene("Splash");
    Frames(3);
    ASSERT_EQ(sceneName(), "Splash");
    EXPECT_TRUE(DataFunctions::HasData(Config::PP_Sound));
    Press(KeyCode::Return);
    Frames(2);
    ASSERT_EQ(sceneName(), "preMenu");
    EXPECT_EQ(Focused(), "Home/Play");

    Press(KeyCode::Down);
    Press(KeyCode::Down);
    EXPECT_EQ(Focused(), "Home/SettingsButton");
    Press(KeyCode::Return);
    EXPECT_TRUE(Shown("Settings"));
    EXPECT_FALSE(Shown("PlayerHolder"));
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("Settings"));
    EXPECT_TRUE(Shown("PlayerHolder"));
    EXPECT_EQ(Focused(), "Home/Play");

    Press(KeyCode::Return);
    Frames(2);
    ASSERT_EQ(sceneName(), "Menu");
    EXPECT_EQ(Focused(), "CharacterMenu/Play/Fight");
    Press(KeyCode::Down);
    EXPECT_EQ(Focused(), "CharacterMenu/Play/Stages");
    Press(KeyCode::Return);
    ASSERT_TRUE(Shown("StagePanel"));
    EXPECT_FALSE(Shown("PlayersHolder"));
    EXPECT_EQ(Focused(), "StagePanel/Card/SnowStreet");
    Press(KeyCode::Return);
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_CurrentSelectedStage, -1), 0);
    EXPECT_TRUE(Shown("StagePanel/Card/PlayHere"));
    for (KeyCode k : {KeyCode::Down, KeyCode::Down, KeyCode::Down, KeyCode::Right, KeyCode::Right, KeyCode::Right,
                      KeyCode::Right, KeyCode::Down})
        Press(k);
    EXPECT_EQ(Focused(), "StagePanel/Card/PlayHere");
    Press(KeyCode::Return);
    Seconds(1.0f);
    EXPECT_EQ(sceneName(), "Level");
    EXPECT_EQ(GlobalVariables::_level, 1);
    EXPECT_EQ(GlobalVariables::_player, "Fighters/Rico");
}

// Back from every screen: the character menu goes home, the home screen asks
// to quit and the second press takes the question back.
TEST_F(FrontEndScenesTest, TheBackKeyGoesOneScreenBackAndAsksBeforeQuitting) {
    engine().LoadScene("Menu");
    Frames(3);
    Press(KeyCode::Escape);
    Frames(2);
    ASSERT_EQ(sceneName(), "preMenu");
    Press(KeyCode::Escape);
    EXPECT_TRUE(Shown("ExitPanel"));
    EXPECT_EQ(Focused(), "ExitPanel/Card/Stay");
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("ExitPanel"));
    EXPECT_FALSE(engine().quitRequested());
    Press(KeyCode::Escape);
    Press(KeyCode::Right);
    Press(KeyCode::Return);
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(FrontEndScenesTest, EveryScreenFitsEveryShapeWithThumbSizedButtons) {
    engine().LoadScene("Splash");
    Frames(2);
    ExpectFits("splash");
    engine().LoadScene("preMenu");
    Frames(2);
    ExpectFits("home");
    scene().Find("Settings")->SetActive(true);
    ExpectFits("settings");
    scene().Find("Settings")->SetActive(false);
    scene().Find("ControlsPanel")->SetActive(true);
    ExpectFits("controls panel");
    scene().Find("ControlsPanel")->SetActive(false);
    scene().Find("ExitPanel")->SetActive(true);
    ExpectFits("quit panel");
    engine().LoadScene("Menu");
    Seconds(1.5f);
    ExpectFits("character menu");
    scene().Find("Credits")->SetActive(true);
    ExpectFits("credits");
    scene().Find("Credits")->SetActive(false);
    scene().Find("StagePanel")->SetActive(true);
    ExpectFits("stage panel");
    scene().Find("StagePanel")->SetActive(false);
    UIActions::Of(scene()).Invoke("ShowMoves");
    ExpectFits("move list");
    engine().LoadScene("Training");
    Seconds(1.5f);
    ExpectFits("training room");
    UIActions::Of(scene()).Invoke("Pause");
    ExpectFits("training room's pause");
    UIActions::Of(scene()).Invoke("Moves");
    ExpectFits("training room's move list");
}

// The character menu's MOVES lists the fighter on show as upgraded so far,
// and TRAINING takes that fighter into the training room, whence the menu is
// one button away.
TEST_F(FrontEndScenesTest, MovesListsTheFighterOnShowAndTrainingTakesItIntoTheRoom) {
    DataFunctions::SaveData(Config::PunchUpgradeKey(2), 2);
    engine().LoadScene("Menu");
    Seconds(1.5f);
    auto& actions = UIActions::Of(scene());
    actions.Invoke("SelectCharacter", "2");
    actions.Invoke("ShowMoves");
    Frames(1);
    ASSERT_TRUE(Shown("MoveList"));
    EXPECT_EQ(Text("MoveList/Card/Title"), "Bruno - MOVES");
    EXPECT_EQ(Text("MoveList/Card/Row0/Name"), "Sledge");
    // Three punches of 7 + 2 upgrades of 0.2 power each, a third of it a blow.
    EXPECT_EQ(Text("MoveList/Card/Row0/Damage"), "7.4");
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("MoveList")) << "the back key closes the list, not the menu";
    EXPECT_EQ(sceneName(), "Menu");

    UIActions::Of(scene()).Invoke("PlayTraining");
    Seconds(1.5f);
    ASSERT_EQ(sceneName(), "Training");
    EXPECT_EQ(GlobalVariables::_player, "Fighters/Bruno");
    EXPECT_EQ(scene().Find("Player")->GetComponent<PlayerControl>()->_name, "Bruno");
    UIActions::Of(scene()).Invoke("CharacterMenu");
    Seconds(1.5f);
    EXPECT_EQ(sceneName(), "Menu");
}

// A phone may kill the app between any two taps: whatever a tap bought is on
// the disk, with its price paid, by the time the tap is over.
TEST_F(FrontEndScenesTest, APurchaseIsOnTheDiskWithItsPriceWhenTheTapIsOver) {
    DataFunctions::SaveData(Config::PP_Orange_Count, 100);
    engine().LoadScene("Menu");
    Seconds(1.5f);
    const int price = scene().Find("MenuManager")->GetComponent<MenuManager>()->_playerControl->_kickUpgradePrice;
    ASSERT_LE(price, 100);
    UIButton* upgrade = scene().Find("CharacterMenu/Upgrades/KickPower/Upgrade")->GetComponent<UIButton>();
    upgrade->Click();
    scene().Find("StagePanel")->SetActive(true);
    Frames(1);
    // What a fresh start would read, without the running game's stores.
    ProtectedStore disk(saves_->protectedStore().File(), saves_->protectedStore().KeyFile());
    disk.Load();
    EXPECT_EQ(disk.GetInt(std::string(Config::PP_Orange_Count), -1), 100 - price);
    EXPECT_EQ(disk.GetInt(Config::KickUpgradeKey(0), -1), 1);
    PreferenceStore plain(saves_->plain().File());
    plain.Load();
    EXPECT_EQ(plain.GetInt(Config::StageLockKey("RedArena"), -1), 0) << "the panel's unlocks are saved too";
}

// The gift of a first start is given once per install: the second start of
// the home screen shows what is stored and adds nothing.
TEST_F(FrontEndScenesTest, AFreshInstallGetsTheFirstStartGiftOnce) {
    engine().LoadScene("Splash");
    Frames(2);
    for (std::string_view key : {Config::PP_Sound, Config::PP_Music, Config::PP_Haptic})
        EXPECT_EQ(DataFunctions::GetIntData(key), 1) << key;
    engine().LoadScene("preMenu");
    Frames(2);
    EXPECT_EQ(Text("Home/Oranges/Count"), "500");
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 500);

    DataFunctions::SaveData(Config::PP_Orange_Count, 120);
    Start();
    engine().LoadScene("preMenu");
    Frames(2);
    EXPECT_EQ(Text("Home/Oranges/Count"), "120");
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 120);
}

// The controls panel works by keys alone: the focus starts on the first
// row, Enter makes it wait for a key, the key pressed binds it; the binding
// is on the disk at once and read back by the next start.
TEST_F(FrontEndScenesTest, TheControlsPanelRebindsByKeysAndTheBindingOutlivesARestart) {
    OpenControls();
    EXPECT_EQ(Focused(), "ControlsPanel/Card/Punch");
    EXPECT_EQ(Text("ControlsPanel/Card/Kick/Key"), "X");
    EXPECT_EQ(Text("ControlsPanel/Card/PowerUp/Pad"), "RB / BACK");
    Press(KeyCode::Down);
    EXPECT_EQ(Focused(), "ControlsPanel/Card/Kick");
    Press(KeyCode::Return);
    EXPECT_EQ(Text("ControlsPanel/Card/Kick/Key"), "PRESS A KEY");
    EXPECT_NE(Text("ControlsPanel/Card/Note").find("FOR KICK"), std::string::npos);
    Offer(BindingDevice::Keyboard, "Left Shift");
    EXPECT_EQ(Text("ControlsPanel/Card/Kick/Key"), "LEFT SHIFT");
    EXPECT_EQ(Text("ControlsPanel/Card/Kick/Pad"), "Y");
    PreferenceStore disk(saves_->plain().File());
    disk.Load();
    EXPECT_EQ(disk.GetString(Bindings::StoreKey(Action::Kick, BindingDevice::Keyboard)), "Left Shift");

    Start();
    engine().bindings().Load(saves_->plain());  // as the window does when it starts
    OpenControls();
    EXPECT_EQ(Text("ControlsPanel/Card/Kick/Key"), "LEFT SHIFT");
    EXPECT_EQ(engine().bindings().ActionsOn(BindingDevice::Keyboard, "Left Shift"), std::vector<Action>{Action::Kick});
    Press(KeyCode::Escape);
    EXPECT_TRUE(Shown("Settings")) << "DONE, the back button, goes back to the settings";
}

TEST_F(FrontEndScenesTest, AKeyTwoActionsShareIsRedOnBothRowsUntilReset) {
    OpenControls();
    const auto* menu = scene().Find("ControlsPanel")->GetComponent<ControlsMenu>();
    Click("ControlsPanel/Card/Kick");
    Offer(BindingDevice::Keyboard, "Z");
    EXPECT_EQ(Colour("ControlsPanel/Card/Punch/Key"), menu->_clashColor);
    EXPECT_EQ(Colour("ControlsPanel/Card/Kick/Key"), menu->_clashColor);
    EXPECT_EQ(Colour("ControlsPanel/Card/Kick/Pad"), menu->_textColor);
    EXPECT_EQ(Colour("ControlsPanel/Card/Grab/Key"), menu->_textColor);
    EXPECT_EQ(Text("ControlsPanel/Card/Note"), "Z IS ON PUNCH AND KICK");
    Click("ControlsPanel/Card/Guard");
    Offer(BindingDevice::Gamepad, "BACK");
    EXPECT_EQ(Text("ControlsPanel/Card/Note"), "Z IS ON PUNCH AND KICK   PAD BACK IS ON GUARD AND POWER-UP");
    EXPECT_EQ(Colour("ControlsPanel/Card/PowerUp/Pad"), menu->_clashColor);

    Click("ControlsPanel/Card/Reset");
    Frames(1);
    EXPECT_EQ(Text("ControlsPanel/Card/Kick/Key"), "X");
    EXPECT_EQ(Colour("ControlsPanel/Card/Punch/Key"), menu->_textColor);
    EXPECT_EQ(Text("ControlsPanel/Card/Note").find("IS ON"), std::string::npos);
    PreferenceStore disk(saves_->plain().File());
    disk.Load();
    EXPECT_FALSE(disk.HasKey(Bindings::StoreKey(Action::Kick, BindingDevice::Keyboard)));
    EXPECT_FALSE(disk.HasKey(Bindings::StoreKey(Action::Guard, BindingDevice::Gamepad)));
}

// A waiting row gives up: on Escape (the panel stays), when the same row is
// chosen again, after a few seconds of nothing, and when the panel closes.
TEST_F(FrontEndScenesTest, AWaitingRowCancelsWithoutChangingItsKey) {
    OpenControls();
    const auto waitingNoMore = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(engine().bindings().listening(), std::nullopt);
        EXPECT_EQ(Text("ControlsPanel/Card/Jump/Key"), "SPACE");
    };
    Click("ControlsPanel/Card/Jump");
    Offer(BindingDevice::Keyboard, "Escape");
    waitingNoMore("Escape");
    EXPECT_TRUE(Shown("ControlsPanel"));
    Click("ControlsPanel/Card/Jump");
    Click("ControlsPanel/Card/Jump");
    Frames(1);
    waitingNoMore("chosen again");
    Click("ControlsPanel/Card/Jump");
    Seconds(2.0f);
    EXPECT_EQ(Text("ControlsPanel/Card/Jump/Key"), "PRESS A KEY");
    Seconds(3.5f);
    waitingNoMore("after a while");
    Click("ControlsPanel/Card/Jump");
    Click("ControlsPanel/Card/Done");
    Frames(1);
    EXPECT_FALSE(Shown("ControlsPanel"));
    EXPECT_EQ(engine().bindings().listening(), std::nullopt);
}

}  // namespace
}  // namespace pulp::test
