// The level's menus on the game's own level scene: pause, game over with its
// one paid revival, level completed with its doubling and next level, the
// back key, keyboard focus, and every panel on screen on every screen shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "MemoryFileSystem.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GamePlayManager.h"
#include "level/GlobalVariables.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "presentation/GamePlayMenu.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;
// Frame counts in these tests are steps of this length: 60 make one second and 30 half a second of
// unpaused game time.
constexpr float kFrame = 1.0f / 60.0f;

// Each test gets its own engine and empty save folder, while the trimmed copy of the content is
// shared by the whole suite. A test calls Play first, since manager and menu are null until Bind
// has run, then acts through taps, keys or direct calls on the manager, lets frames pass, and
// reads the menu, the texts and the stored values.
class MenuTest : public ::testing::Test {
protected:
    // The game's content cut after its seventh level, so that "next level"
    // runs out where the level list does while the city has more to come.
    static void SetUpTestSuite() {
        // The process id keeps test processes running side by side out of each other's copy; the
        // removal below clears what an earlier process with the same id may have left.
        assets_ = fs::temp_directory_path() / ("pulp-menus-" + std::to_string(::getpid()));
        fs::remove_all(assets_);
        fs::copy(PULP_ASSETS_DIR, assets_, fs::copy_options::recursive);
        for (int level = 8; level <= Config::CityTotalLevel; ++level)
            fs::remove(assets_ / "Levels" / ("Level" + std::to_string(level) + ".json"));
    }
    // Runs once, after the last test of the suite, so no test may change the shared copy: the
    // tests after it would see the change.
    static void TearDownTestSuite() { fs::remove_all(assets_); }

    // Members are set up in declaration order, so saveDir_ has its path before the body uses it,
    // and assets_ was already filled by SetUpTestSuite. The counter gives each test in the process
    // a new folder, so that oranges, ranks and unlocked levels do not carry over. The folder is
    // cleared before SaveData opens it.
    MenuTest()
        : saveDir_(fs::temp_directory_path() / ("pulp-menus-save-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(counter_++))),
          engine(assets_, 3) {
        fs::remove_all(saveDir_);
        saves_ = std::make_unique<SaveData>(saveDir_);
    }
    ~MenuTest() override {
        // The level is replaced while the save data still exists. Members are destroyed only after
        // this body, so without this line the level's objects would outlive saves_. The folder
        // goes last, once nothing holds it.
        engine.NewScene("gone");
        saves_.reset();
        fs::remove_all(saveDir_);
    }

    // May be called several times in one test. Each call starts a new scene and rebinds manager
    // and menu, so a pointer kept from an earlier Play must not be used afterwards.
    void Play(int level) {
        LevelRequest request;
        request.level = level;
        StartLevel(engine, request);
        Bind();
        Frames(30);
    }
    // The manager and menu of whatever scene runs now.
    void Bind() {
        manager = engine.scene()->FindComponent<GamePlayManager>(true);
        // The ASSERT macros return from the enclosing function, which must therefore be void; a
        // failure here leaves Bind, not the test that called it.
        ASSERT_NE(manager, nullptr);
        menu = manager->_gamePlayMenu;
        ASSERT_NE(menu, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    CharacterControl* Player() const { return manager->_playerControl->_characterControl; }
    Object* Find(const std::string& path) const { return engine.scene()->Find(path); }
    // A path that leads to no object counts as not shown, the same as an inactive object or one
    // under an inactive parent.
    bool Shown(const std::string& path) const {
        Object* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) const {
        Object* o = Find(path);
        auto* t = o ? o->GetComponent<UIText>() : nullptr;
        // The path goes into the result so that a failed comparison names the object that had no
        // text.
        return t ? t->text : "<no text at " + path + ">";
    }
    // A finger's tap at the middle of the object, through the UI's own hit test.
    void Tap(const std::string& path, Vec2 screenSize = kUIReferenceSize) {
        Object* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        // One screen serves both the layout walk and the pointer calls, so the rectangle's middle
        // and the hit test are in the same pixels.
        const UIScreen screen = UIScreen::Of(screenSize);
        ScreenRect rect;
        bool found = false;
        ForEachUIElement(*engine.scene(), screen, [&](const UIElement& e) {
            if (e.object == target) {
                rect = e.rect;
                found = true;
            }
        });
        ASSERT_TRUE(found) << path << " is not laid out";
        // Down and up share the pointer id and the point, and no frame runs between them. The tap
        // therefore works while the game is paused, and goes to whatever the hit test finds at
        // that point.
        pointers.Down(*engine.scene(), 1, rect.center(), screen);
        pointers.Up(*engine.scene(), 1, rect.center(), screen);
    }
    void Die() {
        Player()->SetHealth(-10000.0f);
        // Called for its effect, not its answer: it sets the death going at once, and the
        // game-over panel follows from it.
        Player()->IsDeath();
    }
    // Reads the stored value, where manager->_totalOranges is the running one; tests compare both
    // to see that a change was also saved.
    int SavedOranges() const { return DataFunctions::GetIntData(Config::PP_Orange_Count); }
    // Down for a tick, then up for one, as a quick press is.
    void PressKey(KeyCode key) {
        engine.input().Tap(key);
        Frames(2);
    }
    // Ticks until the game-over panel opens; the game seconds it took.
    double UntilGameOverPanel() {
        const double start = engine.time().time;
        // The limit of 600 ticks, ten seconds, makes a panel that never opens a failed check
        // instead of an endless loop. The check is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        for (int i = 0; i < 600 && !menu->MenuIsAlreadyOpen(2); ++i) Frames(1);
        EXPECT_TRUE(menu->MenuIsAlreadyOpen(2));
        return engine.time().time - start;
    }

    static inline fs::path assets_;
    static inline int counter_ = 0;
    fs::path saveDir_;
    std::unique_ptr<SaveData> saves_;

public:
    Engine engine;
    GamePlayManager* manager = nullptr;
    GamePlayMenu* menu = nullptr;
    UIPointers pointers;
};

TEST_F(MenuTest, PauseHoldsTheGameStillUntilPlayResumes) {
    Play(1);
    // Menu numbers used throughout: 0 is the HUD, 1 pause, 2 game over, 3 level completed, and 4
    // is open beside 0 during play.
    ASSERT_TRUE(menu->MenuIsAlreadyOpen(0));
    Tap("HUDButtons/PauseButton");
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(1));
    EXPECT_FALSE(menu->MenuIsAlreadyOpen(0));
    EXPECT_TRUE(engine.time().paused);
    std::map<CharacterControl*, Vec3> before;
    for (CharacterControl* f : engine.scene()->FindComponents<CharacterControl>(true))
        before[f] = f->object().position();
    const double gameTime = engine.time().time;
    engine.input().SetAxis(kAxisHorizontal, 1.0f);  // the stick pushed during the pause moves nobody
    Frames(60);
    // The stick is let go before play resumes, so that the push made during the pause does not
    // carry over into the game.
    engine.input().SetAxis(kAxisHorizontal, 0.0f);
    for (const auto& [fighter, at] : before) EXPECT_EQ(fighter->object().position(), at) << fighter->object().name();
    EXPECT_DOUBLE_EQ(engine.time().time, gameTime);
    Tap("PauseMenu/Card/Resume");
    // No frame has run since the tap: resuming takes effect inside the button press itself.
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(0));
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(4));
    EXPECT_FALSE(engine.time().paused);
    EXPECT_TRUE(manager->_playerControl->_waitForInput) << "the fighter waits for the player's hands";
    Frames(10);
    EXPECT_GT(engine.time().time, gameTime);
}

TEST_F(MenuTest, TheBackKeyPausesResumesAndLeavesTheEndPanels) {
    Play(1);
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(1)) << "in play it pauses";
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(0)) << "on the pause menu it resumes";
    Die();
    UntilGameOverPanel();
    // The scene that comes back is a level scene again, so its name could not tell the two apart;
    // the serial does.
    const std::uint64_t level = engine.scene()->serial();
    PressKey(KeyCode::Escape);
    Frames(40);
    // No character menu in the game yet: the level scene comes back with level 1.
    EXPECT_NE(engine.scene()->serial(), level) << "on an end panel it leaves the level";
}

// A gamepad pulled out mid-fight presses the pause key: it opens the pause
// menu, and a second one (the other pad of two) never resumes the game.
TEST_F(MenuTest, ThePauseKeyOnlyEverPauses) {
    Play(1);
    PressKey(KeyCode::Pause);
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(1));
    EXPECT_TRUE(engine.time().paused);
    // Escape would resume at this point, as the test above shows; this key must leave the pause
    // menu open.
    PressKey(KeyCode::Pause);
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(1));
    EXPECT_TRUE(engine.time().paused);
}

TEST_F(MenuTest, AnArrowMovesTheFocusAndEnterPressesIt) {
    Play(1);
    PressKey(KeyCode::Escape);
    auto* resume = Find("PauseMenu/Card/Resume")->GetComponent<UIButton>();
    EXPECT_TRUE(resume->focused) << "the panel's first button has the focus";
    PressKey(KeyCode::Down);
    EXPECT_FALSE(resume->focused);
    // Restart and Characters both lie below Resume, so either may take the focus. Up must lead
    // back to Resume from whichever it was, or Return would press the wrong button.
    EXPECT_TRUE(Find("PauseMenu/Card/Restart")->GetComponent<UIButton>()->focused ||
                Find("PauseMenu/Card/Characters")->GetComponent<UIButton>()->focused)
        << "down goes to the next row";
    PressKey(KeyCode::Up);
    EXPECT_TRUE(resume->focused);
    PressKey(KeyCode::Return);
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(0));
}

TEST_F(MenuTest, PausingBetweenDeathAndTheGameOverPanelIsRefused) {
    Play(1);
    Die();
    // Half a second, well inside the 2.5 s between the death and the panel.
    Frames(30);
    menu->PauseMenu();
    EXPECT_FALSE(menu->MenuIsAlreadyOpen(1));
    EXPECT_FALSE(engine.time().paused);
}

TEST_F(MenuTest, ALostLevelOffersOnePaidRevival) {
    Play(1);
    // Half the level's oranges, rounded down: 30 gives 15, and so does 31. A count below 2 would
    // make the revival free and the checks on the total empty, hence the assertion.
    const int price = manager->_levelOrangeCount / 2;
    ASSERT_GT(price, 0);
    // Enough to pay with 5 left over, a total that cannot be mistaken for the 3 collected.
    manager->_totalOranges = price + 5;
    manager->_collectedOranges = 3;
    manager->_levelCompletePercent = 42.0f;
    Die();
    // The wait is a sum of many frame steps, so a thousandth of a second is allowed for rounding.
    EXPECT_GE(UntilGameOverPanel(), 2.5 - 1e-3) << "the panel waits 2.5 s of game time";
    ASSERT_TRUE(menu->MenuIsAlreadyOpen(2));
    EXPECT_EQ(Text("GameOver/RightSide/Percent"), "% 42.0");
    EXPECT_EQ(Text("GameOver/RightSide/Collected"), "3");
    EXPECT_EQ(Text("GameOver/RightSide/Total"), std::to_string(price + 5));
    EXPECT_EQ(Text("GameOver/LeftSide/ReviveButton/Offer"), "Revive for\n" + std::to_string(price) + " Oranges");
    EXPECT_TRUE(Shown("GameOver/LeftSide"));
    EXPECT_EQ(Find("GameOver/RightSide")->GetComponent<UIRect>()->offset, Vec2(440, 0));
    Tap("GameOver/LeftSide/ReviveButton");
    EXPECT_EQ(manager->_totalOranges, 5);
    // The payment is in the store as soon as the button is pressed, with no frame in between.
    EXPECT_EQ(SavedOranges(), 5);
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(0));
    EXPECT_FLOAT_EQ(Player()->_currentHealth, Player()->_maximumHealth);
    EXPECT_TRUE(manager->_playerControl->_waitForInput);
    // A second loss in the same level: the panel without the offer, centred.
    Die();
    UntilGameOverPanel();
    // Hidden because the one revival is used, not for want of oranges: an offer that is merely too
    // dear stays on the panel, dimmed, as the next test shows.
    EXPECT_FALSE(Shown("GameOver/LeftSide"));
    EXPECT_EQ(Find("GameOver/RightSide")->GetComponent<UIRect>()->offset, Vec2(0, 0));
}

TEST_F(MenuTest, AReviveThatCostsMoreThanTheTotalCannotBePressed) {
    Play(1);
    manager->_levelOrangeCount = 30;  // a price of 15
    // One orange short of the price, the nearest total that must still be refused.
    manager->_totalOranges = 14;
    Die();
    UntilGameOverPanel();
    EXPECT_EQ(Text("GameOver/LeftSide/ReviveButton/Offer"), "Revive for\n15 Oranges");
    auto* revive = Find("GameOver/LeftSide/ReviveButton")->GetComponent<UIButton>();
    EXPECT_FALSE(revive->interactable);
    EXPECT_FLOAT_EQ(Find("GameOver/LeftSide/ReviveButton")->GetComponent<UIPanelGroup>()->alpha, 0.5f);
    Tap("GameOver/LeftSide/ReviveButton");
    EXPECT_TRUE(menu->MenuIsAlreadyOpen(2));
    EXPECT_EQ(manager->_totalOranges, 14);
}

TEST_F(MenuTest, AWonLevelShowsItsOrangesAndDoublesThemOnce) {
    Play(2);
    manager->_collectedOranges = 12;
    manager->_totalOranges = 40;
    // Completing the level does not add the 12 collected to the total, which stays at 40; the
    // double button adds them once, giving 52.
    manager->LevelCompLeted();
    Frames(1);
    ASSERT_TRUE(menu->MenuIsAlreadyOpen(3));
    EXPECT_EQ(Text("LevelCompleted/Card/Title"), "Level 2 complete");
    EXPECT_EQ(Text("LevelCompleted/Card/Collected"), "12");
    EXPECT_EQ(Text("LevelCompleted/Card/Bonus"), "0");
    EXPECT_EQ(Text("LevelCompleted/Card/Total"), "40");
    EXPECT_EQ(Text("LevelCompleted/Card/DoubleButton/Plus/Amount"), "+12");
    EXPECT_TRUE(Shown("LevelCompleted/Card/NextLevel"));
    EXPECT_FALSE(Shown("LevelCompleted/Card/CommingSoon"));
    EXPECT_GE(DataFunctions::GetIntData(Config::UnlockedLevelKey(0)), 3) << "the next level is unlocked";
    Tap("LevelCompleted/Card/DoubleButton");
    Tap("LevelCompleted/Card/DoubleButton");
    EXPECT_EQ(manager->_totalOranges, 52) << "doubled once only";
    EXPECT_EQ(SavedOranges(), 52);
    EXPECT_EQ(Text("LevelCompleted/Card/Bonus"), "12");
    EXPECT_FALSE(Find("LevelCompleted/Card/DoubleButton")->GetComponent<UIButton>()->interactable);
}

TEST_F(MenuTest, AWonLevelShowsItsRankAndTheBestOfEachDifficultyNeverGoesDown) {
    const std::string best = Config::BestRankKey(2, DataFunctions::StoredDifficulty());
    // Quick, unhurt, twenty blows in a row: an S, the first rank of the level.
    Play(2);
    // The blows are noted with no frame between them, so no time passes in which the row could
    // break.
    for (int i = 0; i < 20; ++i) manager->NoteBlowLanded();
    manager->LevelCompLeted();
    Frames(1);
    EXPECT_EQ(Text("LevelCompleted/Card/Rank"), "S");
    EXPECT_TRUE(Shown("LevelCompleted/Card/NewBest"));
    // Ranks are stored as numbers, with S as 5; a key that was never written reads as 0, which the
    // last check of this test relies on.
    EXPECT_EQ(DataFunctions::GetIntData(best), 5);
    // Beaten black and blue, no combo: a C, and the S stays the best.
    Play(2);
    // The harm is reported straight to the manager, at twice the full health, with no blow struck.
    manager->NotePlayerHurt(Player()->_maximumHealth * 2.0f);
    manager->LevelCompLeted();
    Frames(1);
    EXPECT_EQ(Text("LevelCompleted/Card/Rank"), "C");
    EXPECT_FALSE(Shown("LevelCompleted/Card/NewBest"));
    EXPECT_EQ(DataFunctions::GetIntData(best), 5);
    EXPECT_EQ(DataFunctions::GetIntData(Config::BestRankKey(2, DataFunctions::StoredDifficulty() + 1)), 0)
        << "another difficulty keeps its own";
}

// The disk as a phone killing the game leaves it: every write after the
// first save of the protected store is lost.
class KilledAfterTheFirstProtectedSave final : public FileSystem {
public:
    explicit KilledAfterTheFirstProtectedSave(FileSystem& disk) : disk_(disk) {}
    FileRead ReadFile(const fs::path& file) const override { return disk_.ReadFile(file); }
    bool WriteFile(const fs::path& file, std::string_view bytes, std::string& error) override {
        if (killed_) {
            error = "the game was killed";
            return false;
        }
        // The flag is set before the write is passed on, so the first protected save itself still
        // reaches the disk and each later write, to whatever file, fails. Files written before it
        // go through as usual.
        if (file.filename() == SaveFiles::Protected) killed_ = true;
        return disk_.WriteFile(file, bytes, error);
    }
    bool IsFile(const fs::path& path) const override { return disk_.IsFile(path); }
    bool IsFolder(const fs::path& path) const override { return disk_.IsFolder(path); }
    std::vector<std::string> FileNames(const fs::path& folder) const override { return disk_.FileNames(folder); }
    bool CreateFolders(const fs::path& folder, std::string& error) override {
        return disk_.CreateFolders(folder, error);
    }
    void Remove(const fs::path& path) override { disk_.Remove(path); }
    void KeepPrivate(const fs::path& file) override { disk_.KeepPrivate(file); }

private:
    // Borrowed, not owned: the wrapped file system must outlive this object.
    FileSystem& disk_;
    bool killed_ = false;
};

TEST_F(MenuTest, AWonLevelReachesTheDiskInOneSaveSoAKillNeverSplitsOrangesFromTheUnlock) {
    Play(2);
    manager->_totalOranges = 40;
    const std::string unlockKey = Config::UnlockedLevelKey(DataFunctions::StoredDifficulty());
    // The unlock must still be missing here, or finding 3 on the disk later would not prove that
    // this win wrote it.
    ASSERT_LT(DataFunctions::GetIntData(unlockKey), 3);
    {
        // Files() is asked before UseFiles puts the wrapper in place, so the wrapper holds the
        // real file system and not itself. Locals are destroyed in reverse order, so `use` is gone
        // before the wrapper it was given.
        KilledAfterTheFirstProtectedSave killed(Files());
        UseFiles use(killed);
        LogCapture log;  // the play counter's save fails, and warns
        manager->LevelCompLeted();
    }
    // A second store, loaded from the file, shows what the disk holds and not what the running
    // game remembers. Had oranges and unlock gone out in two saves, the later one would be lost
    // and one check below would fail.
    ProtectedStore onDisk(SaveFiles::ProtectedPath(saveDir_));
    onDisk.Load();
    EXPECT_EQ(onDisk.GetInt(std::string(Config::PP_Orange_Count)), 40);
    EXPECT_EQ(onDisk.GetInt(unlockKey), 3);
}

TEST_F(MenuTest, NextLevelGoesOnWheneverALevelIsThereAndRestartReplays) {
    struct Case {
        int finished;
        int next;  // the level the level scene plays afterwards
    };
    // Level 7 exists in this copy of the game; past it, the home screen.
    for (const Case& c : {Case{5, 6}, Case{6, 7}}) {
        SCOPED_TRACE(c.finished);
        Play(c.finished);
        manager->LevelCompLeted();
        Frames(1);
        Tap("LevelCompleted/Card/NextLevel");
        Frames(60);
        // The tap has replaced the scene, so manager still points into the old one until it is
        // bound again.
        Bind();
        EXPECT_EQ(manager->_currentLevel, c.next);
    }
    Play(7);
    manager->LevelCompLeted();
    Frames(1);
    Tap("LevelCompleted/Card/NextLevel");
    Frames(60);
    EXPECT_EQ(engine.scene()->name(), "preMenu");

    Play(1);
    Tap("HUDButtons/PauseButton");
    const std::uint64_t before = engine.scene()->serial();
    Tap("PauseMenu/Card/Restart");
    Tap("PauseMenu/Card/Restart");  // an impatient second tap loads nothing more
    Frames(60);
    Bind();
    // Serials go up by one with each scene, so exactly one more means the second tap started no
    // load of its own.
    EXPECT_EQ(engine.scene()->serial(), before + 1);
    EXPECT_EQ(manager->_currentLevel, 1) << "restart keeps the level";
    EXPECT_EQ(GlobalVariables::_level, 1);
}

TEST_F(MenuTest, TheLastLevelShowsTheComingSoonNotice) {
    Play(1);
    // Set by hand, as the files of the later levels were removed from this copy. The notice
    // depends on the city's level count, not on the files: level 7, the last one here, still has
    // its next button.
    manager->_currentLevel = Config::CityTotalLevel;
    manager->LevelCompLeted();
    Frames(1);
    EXPECT_TRUE(Shown("LevelCompleted/Card/CommingSoon"));
    EXPECT_FALSE(Shown("LevelCompleted/Card/NextLevel"));
}

// Every panel, opened on every screen shape: all of it on screen, and its
// buttons big enough for a thumb (about 8 mm on a phone held sideways).
TEST_F(MenuTest, EveryPanelFitsEveryScreenWithThumbSizedButtons) {
    Play(1);
    const std::map<std::string, int> panels{{"HUD", 0}, {"PauseMenu", 1}, {"GameOver", 2}, {"LevelCompleted", 3}};
    for (const auto& [name, index] : panels) {
        // Without this the panel of the previous round would stay open under the next one.
        menu->CloseAllMenus();
        menu->OpenMenu(index);
        if (index == 0) menu->OpenMenu(4);
        Frames(1);
        for (Vec2 size : {Vec2(1280, 720), Vec2(2340, 1080), Vec2(1024, 768), Vec2(2400, 1080)}) {
            SCOPED_TRACE(name + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            const UIScreen screen = UIScreen::Of(size);
            const ScreenRect whole{Vec2(0.0f), size};
            int buttons = 0;
            ForEachUIElement(*engine.scene(), screen, [&](const UIElement& e) {
                // Only active texts and buttons are judged; other elements, such as plain
                // pictures, may reach past the screen's edge.
                if (!e.object->activeInHierarchy() || (!e.text && !e.button)) return;
                // rfind(name, 0) == 0 asks whether the path starts with the name, so HUD also
                // takes in the paths under HUDButtons.
                if (e.object->Path().rfind(name, 0) != 0 && !(index == 0 && e.object->Path().rfind("HUDButtons", 0) == 0))
                    return;
                // Half a pixel of slack on each side allows for rounding in the layout.
                EXPECT_GE(e.rect.min.x, whole.min.x - 0.5f) << e.object->Path();
                EXPECT_GE(e.rect.min.y, whole.min.y - 0.5f) << e.object->Path();
                EXPECT_LE(e.rect.max.x, whole.max.x + 0.5f) << e.object->Path();
                EXPECT_LE(e.rect.max.y, whole.max.y + 0.5f) << e.object->Path();
                // An element can refer to a button that sits on another object, so only the one
                // carrying the button itself is counted and measured.
                if (e.button && e.object == &e.button->object()) {
                    ++buttons;
                    // Dividing by the scale turns pixels into layout units: at a scale of 1.5 a
                    // button 120 pixels high measures 80 and just passes.
                    EXPECT_GE(e.rect.size().y / screen.scale, 80.0f) << e.object->Path();
                }
            });
            // If no path matched, the checks above would pass without having looked at anything.
            EXPECT_GT(buttons, 0);
        }
    }
}

}  // namespace
}  // namespace pulp::test
