#include "platform/sdl/DeviceInput.h"

#include <gtest/gtest.h>

#include "platform/core/Input.h"

namespace pulp::test {
namespace {

SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class DeviceInputTest : public ::testing::Test {
protected:
    void Frame() {
        mixer.Apply(input);
        input.BeginFrame();
    }
    InputMixer mixer;
    DeviceInput devices{mixer};
    Input input;
};

TEST_F(DeviceInputTest, ArrowsAndWasdWalkAndHoldTheArrowKeys) {
    const struct {
        SDL_Keycode key;
        float horizontal, vertical;
        KeyCode arrow;
    } cases[] = {
        {SDLK_LEFT, -1, 0, KeyCode::Left}, {SDLK_a, -1, 0, KeyCode::Left}, {SDLK_RIGHT, 1, 0, KeyCode::Right},
        {SDLK_d, 1, 0, KeyCode::Right},    {SDLK_UP, 0, 1, KeyCode::Up},     {SDLK_w, 0, 1, KeyCode::Up},
        {SDLK_DOWN, 0, -1, KeyCode::Down}, {SDLK_s, 0, -1, KeyCode::Down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        devices.Handle(Key(c.key, true));
        Frame();
        EXPECT_EQ(input.GetAxis(kAxisHorizontal), c.horizontal);
        EXPECT_EQ(input.GetAxis(kAxisVertical), c.vertical);
        EXPECT_TRUE(input.GetKeyDown(c.arrow));
        devices.Handle(Key(c.key, false));
        Frame();
        EXPECT_EQ(input.GetAxis(kAxisHorizontal), 0.0f);
        EXPECT_TRUE(input.GetKeyUp(c.arrow));
    }
    // Both ways at once cancel out.
    devices.Handle(Key(SDLK_LEFT, true));
    devices.Handle(Key(SDLK_d, true));
    Frame();
    EXPECT_EQ(input.GetAxis(kAxisHorizontal), 0.0f);
}

TEST_F(DeviceInputTest, ActionKeysMapToTheGamesKeyCodesAndRepeatsAreIgnored) {
    const struct {
        SDL_Keycode key;
        KeyCode code;
    } cases[] = {{SDLK_z, KeyCode::Z},          {SDLK_x, KeyCode::X},      {SDLK_c, KeyCode::C},
                 {SDLK_v, KeyCode::V},          {SDLK_SPACE, KeyCode::Space}, {SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_p, KeyCode::P}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        devices.Handle(Key(c.key, true));
        Frame();
        EXPECT_TRUE(input.GetKeyDown(c.code));
        devices.Handle(Key(c.key, true, true));  // the key held down repeats
        Frame();
        EXPECT_TRUE(input.GetKey(c.code));
        EXPECT_FALSE(input.GetKeyDown(c.code));
        devices.Handle(Key(c.key, false));
        Frame();
        EXPECT_FALSE(input.GetKey(c.code));
    }
}

TEST_F(DeviceInputTest, LosingFocusLetsGoOfEverything) {
    devices.Handle(Key(SDLK_RIGHT, true));
    devices.Handle(Key(SDLK_z, true));
    Frame();
    devices.ReleaseAll();
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::Z));
    EXPECT_FALSE(input.GetKey(KeyCode::Right));
    EXPECT_EQ(input.GetAxis(kAxisHorizontal), 0.0f);
}

}  // namespace
}  // namespace pulp::test
