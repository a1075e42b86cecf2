/*
 * Checks how saved choices become the level's touch controls. The tests build a JoystickSetup on
 * an inactive object, save values through DataFunctions, and then switch the object on, which is
 * the moment the setup reads them. The results are seen in which arrangement is active, in the
 * layouts the platform derives from the scene, and in the pause button's rectangle. A value saved
 * while the setup is off takes effect at the next switch-on, so later changes are tested by
 * turning it off and on again.
 */
#include "front_end/JoystickSetup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/io/Preferences.h"
#include "platform/input/TouchJoystick.h"
#include "platform/ui/UI.h"

namespace {

namespace fs = std::filesystem;

// The level scene's two arrangements under a JoystickSetup, with real saved data.
class JoystickSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's saves; the
        // folder is still cleared first, since an id can come round again.
        folder_ = fs::temp_directory_path() / ("pulp-joystick-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        store_ = std::make_unique<pulp::ProtectedStore>(pulp::SaveFiles::ProtectedPath(folder_));
        store_->Load();
        DataFunctions::Bind(store_.get());
        plain_ = std::make_unique<pulp::PreferenceStore>(pulp::SaveFiles::PlainPath(folder_));
        DataFunctions::BindPlain(plain_.get());
        engine_.NewScene("Level");
    }
    void TearDown() override {
        // DataFunctions was given raw pointers, so it has to let go of both stores before they are
        // destroyed.
        DataFunctions::Bind(nullptr);
        DataFunctions::BindPlain(nullptr);
        store_.reset();
        plain_.reset();
        fs::remove_all(folder_);
    }
    pulp::Scene& scene() { return *engine_.scene(); }

    // Builds the set-up object, inactive, so the test decides when it switches on.
    JoystickSetup* Build() {
        // Switched off before the component is added; otherwise the setup could run while its list
        // of arrangements is still empty.
        pulp::Object* root = scene().CreateObject("Joysticks");
        root->SetActive(false);
        auto* setup = root->AddComponent<JoystickSetup>();
        // The order matters: a saved value is an index into _joysticks, 0 for Fixed and 1 for
        // Floating.
        for (auto layout : {pulp::JoystickLayout::Fixed, pulp::JoystickLayout::Floating}) {
            pulp::Object* j = scene().CreateObject(layout == pulp::JoystickLayout::Fixed ? "Fixed" : "Floating", root);
            j->AddComponent<pulp::TouchJoystick>()->layout = layout;
            setup->_joysticks.push_back(j);
        }
        return setup;
    }

    fs::path folder_;
    std::unique_ptr<pulp::ProtectedStore> store_;
    std::unique_ptr<pulp::PreferenceStore> plain_;
    pulp::Engine engine_{PULP_TEST_DATA "/assets"};
};

TEST_F(JoystickSetupTest, TheSavedChoiceIsSwitchedOnAndReachesTheOverlay) {
    // The row with -1 has to stay first. The store is shared by all rows and is not cleared
    // between them, so after any save "never chosen" could no longer be tested. With 5 neither
    // arrangement is on, and the overlay falls back to Fixed.
    const struct {
        const char* what;
        int saved;  // -1: never saved
        bool fixedOn, floatingOn;
        pulp::JoystickLayout overlay;
    } cases[] = {
        {"never chosen", -1, true, false, pulp::JoystickLayout::Fixed},
        {"fixed", 0, true, false, pulp::JoystickLayout::Fixed},
        {"floating", 1, false, true, pulp::JoystickLayout::Floating},
        {"a value this scene has no arrangement for", 5, false, false, pulp::JoystickLayout::Fixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine_.NewScene("Level");
        if (c.saved >= 0) DataFunctions::SaveData(Config::PP_DynmJoy, c.saved);
        JoystickSetup* setup = Build();
        // Both arrangements start on, as a scene file may leave them.
        setup->object().SetActive(true);
        EXPECT_EQ(setup->_joysticks[0]->activeSelf(), c.fixedOn);
        EXPECT_EQ(setup->_joysticks[1]->activeSelf(), c.floatingOn);
        EXPECT_EQ(pulp::ActiveJoystickLayout(scene()), c.overlay);
    }
}

TEST_F(JoystickSetupTest, AppliesTheChoiceAgainEachTimeItIsSwitchedOn) {
    JoystickSetup* setup = Build();
    setup->object().SetActive(true);
    EXPECT_EQ(pulp::ActiveJoystickLayout(scene()), pulp::JoystickLayout::Fixed);
    setup->object().SetActive(false);
    DataFunctions::SaveData(Config::PP_DynmJoy, 1);  // changed in the settings meanwhile
    setup->object().SetActive(true);
    EXPECT_FALSE(setup->_joysticks[0]->activeSelf());
    EXPECT_EQ(pulp::ActiveJoystickLayout(scene()), pulp::JoystickLayout::Floating);
}

// The layout the player saved reaches the overlay through the arrangement
// that is on, and the HUD's pause button goes where it says, each time the
// level starts.
TEST_F(JoystickSetupTest, TheSavedTouchLayoutReachesTheOverlayAndThePauseButton) {
    DataFunctions::SaveData(Config::PP_DynmJoy, 1);
    JoystickSetup* setup = Build();
    pulp::Object* pause = scene().CreateObject("PauseButton");
    setup->_pauseButton = pause->AddComponent<pulp::UIRect>();
    setup->object().SetActive(true);
    EXPECT_EQ(pulp::ActiveTouchLayout(scene()), pulp::TouchLayout::Default(pulp::JoystickLayout::Floating))
        << "nothing saved: the floating stick's own layout";

    setup->object().SetActive(false);
    {
        // The braces end the batch before the setup is switched on and reads the values.
        DataFunctions::Batch batch;
        DataFunctions::SavePlainData("TouchPunchX", 5000);  // half a short side from the left
        // Positions are in ten-thousandths of the short side, which is 720 reference pixels here:
        // 1000 gives 0.1 * 720 = 72 and 1500 gives 108. The size 700 gives 50.4, and the button's
        // width is twice that, 100.8. Opacity is a percentage, so 50 becomes 0.5.
        DataFunctions::SavePlainData("TouchPauseX", 1000);
        DataFunctions::SavePlainData("TouchPauseY", 1500);
        DataFunctions::SavePlainData("TouchPauseSize", 700);
        DataFunctions::SavePlainData("TouchOpacity", 50);
    }
    setup->object().SetActive(true);
    const pulp::TouchLayout active = pulp::ActiveTouchLayout(scene());
    EXPECT_FLOAT_EQ(active.place(pulp::TouchControl::Punch).at.x, 0.5f);
    EXPECT_FLOAT_EQ(active.opacity(), 0.5f);
    // Pinned to the top left, 72 by 108 reference pixels in, 100.8 wide.
    const pulp::UIRect& r = *setup->_pauseButton;
    EXPECT_EQ(r.anchorMin, pulp::Vec2(0.0f));
    EXPECT_EQ(r.anchorMax, pulp::Vec2(0.0f));
    EXPECT_NEAR(r.offset.x, 72.0f, 1e-3f);
    EXPECT_NEAR(r.offset.y, 108.0f, 1e-3f);
    EXPECT_NEAR(r.size.x, 100.8f, 1e-3f);
}

}  // namespace
