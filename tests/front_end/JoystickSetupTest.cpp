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

namespace {

namespace fs = std::filesystem;

// The level scene's two arrangements under a JoystickSetup, with real saved data.
class JoystickSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("pulp-joystick-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        store_ = std::make_unique<pulp::ProtectedStore>(pulp::SaveFiles::ProtectedPath(folder_));
        store_->Load();
        DataFunctions::Bind(store_.get());
        engine_.NewScene("Level");
    }
    void TearDown() override {
        DataFunctions::Bind(nullptr);
        store_.reset();
        fs::remove_all(folder_);
    }
    pulp::Scene& scene() { return *engine_.scene(); }

    // Builds the set-up object, inactive, so the test decides when it switches on.
    JoystickSetup* Build() {
        pulp::Object* root = scene().CreateObject("Joysticks");
        root->SetActive(false);
        auto* setup = root->AddComponent<JoystickSetup>();
        for (auto layout : {pulp::JoystickLayout::Fixed, pulp::JoystickLayout::Floating}) {
            pulp::Object* j = scene().CreateObject(layout == pulp::JoystickLayout::Fixed ? "Fixed" : "Floating", root);
            j->AddComponent<pulp::TouchJoystick>()->layout = layout;
            setup->_joysticks.push_back(j);
        }
        return setup;
    }

    fs::path folder_;
    std::unique_ptr<pulp::ProtectedStore> store_;
    pulp::Engine engine_{PULP_TEST_DATA "/assets"};
};

TEST_F(JoystickSetupTest, TheSavedChoiceIsSwitchedOnAndReachesTheOverlay) {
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

}  // namespace
