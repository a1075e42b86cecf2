/*
 * Feeds SDL events to DeviceInput and checks what the game then reads from Input. An event passes
 * through Handle, which looks up the bindings and records the result in the mixer; a frame then
 * applies the mixer to the input, and until that frame the game sees no change. Most tests build
 * their events by hand, while one takes them from SDL's own queue with a virtual pad. Each test
 * has its own mixer, bindings and input, so it starts from the default bindings with nothing held.
 */
#include "platform/sdl/DeviceInput.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/Input.h"

namespace pulp::test {
namespace {

// Fills in the key code and leaves the scancode at zero, so the mapping has to work from the key
// code.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// A pad's events as SDL sends them for an opened controller.
SDL_Event Button(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // This is the pad's instance id, which SDL keeps for as long as the pad is connected, not its
    // index in the device list.
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event Removed(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL gives the instance id here, the same number the pad's button and axis
    // events carry, so the two can be matched.
    e.cdevice.which = pad;
    return e;
}

// The keys of the game that are down.

class DeviceInputTest : public ::testing::Test {
protected:
    // One frame of the game. The mixer's state has to be applied before BeginFrame, which settles
    // what counts as pressed or released in this frame; the other way round the tests would see it
    // a frame late.
    void Frame() {
        mixer.Apply(input);
        input.BeginFrame();
    }
    // Takes a full down and up, with a frame for each, and keeps what was held in between. It
    // takes ready events so that a trigger's axis can be pressed like a key. Afterwards the input
    // is back to released, so tests look at held instead.
    void Press(const SDL_Event& down, const SDL_Event& up) {
        devices.Handle(down);
        Frame();
        held = input.held();
        devices.Handle(up);
        Frame();
    }
    void Tap(SDL_Keycode key) { Press(Key(key, true), Key(key, false)); }
    void Tap(SDL_GameControllerButton button) { Press(Button(kPad, button, true), Button(kPad, button, false)); }

    // No event announces this pad as plugged in, so its buttons and axes must work without one.
    static constexpr SDL_JoystickID kPad = 3;
    InputMixer mixer;
    Bindings bindings;
    // Built from the mixer and the bindings, so it has to be declared after them.
    DeviceInput devices{mixer, bindings};
    Input input;
    std::set<KeyCode> held;  // what the last Press held while down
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
    // The letters must give the same arrow key codes as the arrows do, since the game is checked
    // for those alone.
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
    // An arrow and a letter together: -1 from the left arrow and 1 from D make 0, so the two sets
    // of keys add up.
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
    // SDLK_AC_BACK is the key SDL reports for Android's back button, and here it does the same as
    // Escape.
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        devices.Handle(Key(c.key, true));
        Frame();
        EXPECT_TRUE(input.GetKeyDown(c.code));
        devices.Handle(Key(c.key, true, true));  // the key held down repeats
        Frame();
        EXPECT_TRUE(input.GetKey(c.code));
        // Held but not newly pressed. If repeats counted as presses, holding the punch key would
        // punch again and again.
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
    // A window without focus gets no key-up events, so keys held at that moment would stay down
    // without this.
    devices.ReleaseAll();
    // The release goes through the mixer like any event and shows with the next frame.
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::Z));
    EXPECT_FALSE(input.GetKey(KeyCode::Right));
    EXPECT_EQ(input.GetAxis(kAxisHorizontal), 0.0f);
}

TEST_F(DeviceInputTest, GamepadButtonsDriveTheDefaultActionsAndAAndBAlsoConfirmAndGoBack) {
    using K = KeyCode;
    // The default bindings. A and B hold two keys at once, the action's and the menu's, while the
    // right stick's button is bound to nothing and must give an empty set.
    const struct {
        SDL_GameControllerButton button;
        std::set<KeyCode> keys;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_X, {K::Z}},          {SDL_CONTROLLER_BUTTON_Y, {K::X}},
        {SDL_CONTROLLER_BUTTON_B, {K::C, K::Backspace}}, {SDL_CONTROLLER_BUTTON_A, {K::Space, K::Return}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {K::V}}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {K::P}},
        {SDL_CONTROLLER_BUTTON_BACK, {K::P}},       {SDL_CONTROLLER_BUTTON_START, {K::Escape}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {K::Left}}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        Tap(c.button);
        EXPECT_EQ(held, c.keys);
        EXPECT_TRUE(input.held().empty());
    }
    devices.Handle(Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, -32767));
    // Full deflection down is positive in SDL but -1 on the game's vertical axis.
    devices.Handle(Axis(kPad, SDL_CONTROLLER_AXIS_LEFTY, 32767));  // the stick's y runs down
    Frame();
    EXPECT_EQ(input.GetAxis(kAxisHorizontal), -1.0f);
    EXPECT_EQ(input.GetAxis(kAxisVertical), -1.0f);
    // The stick also holds the arrow keys, as the directional pad does, so code that reads keys
    // works with both.
    EXPECT_EQ(input.held(), (std::set<KeyCode>{K::Left, K::Down}));
    // 4000 of 32767 is about 0.12 of the way, too little to count, so the axis goes to exactly 0
    // and not to a small value.
    devices.Handle(Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 4000));  // inside the dead zone
    Frame();
    EXPECT_EQ(input.GetAxis(kAxisHorizontal), 0.0f);
}

// What a player remapped drives the action; the key or button it had before drives nothing.
TEST_F(DeviceInputTest, ARemappedKeyOrButtonDrivesItsActionAndTheOldOneNoLonger) {
    bindings.Set(Action::Punch, BindingDevice::Keyboard, "Q");
    // The keyboard and the pad are bound separately, so setting one leaves the other's binding as
    // it was.
    bindings.Set(Action::Punch, BindingDevice::Gamepad, "RT");
    Tap(SDLK_q);
    EXPECT_EQ(held, std::set<KeyCode>{KeyCode::Z});
    Tap(SDLK_z);
    EXPECT_TRUE(held.empty());
    // A trigger is an axis that rests at 0, yet bound as RT it has to act as a button with a press
    // and a release.
    Press(Axis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), Axis(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    EXPECT_EQ(held, std::set<KeyCode>{KeyCode::Z});
    Tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(held.empty());
    // Two actions on one key: it drives both.
    bindings.Set(Action::Kick, BindingDevice::Keyboard, "Q");
    Tap(SDLK_q);
    // Binding Kick to Q does not take the key away from Punch.
    EXPECT_EQ(held, (std::set<KeyCode>{KeyCode::Z, KeyCode::X}));
}

// Whatever is bound, Return and the pad's A confirm and Escape, Backspace and
// the pad's B go back, so every menu can still be walked.
TEST_F(DeviceInputTest, TheMenuKeysKeepTheirMeaningWhateverIsBound) {
    using K = KeyCode;
    // Moves actions onto and off the menu keys, so that what is left on a key is its fixed
    // meaning.
    bindings.Set(Action::Pause, BindingDevice::Keyboard, "Tab");
    bindings.Set(Action::Punch, BindingDevice::Keyboard, "Return");
    bindings.Set(Action::Jump, BindingDevice::Gamepad, "RB");
    bindings.Set(Action::Grab, BindingDevice::Gamepad, "Y");
    const struct {
        SDL_Keycode key;
        // Escape lost Pause to Tab and keeps going back as Backspace. Return confirms and now
        // punches as well. The Android back key still gives Escape, whatever Pause is bound to.
        std::set<KeyCode> keys;
    } keys[] = {{SDLK_ESCAPE, {K::Backspace}}, {SDLK_TAB, {K::Escape}}, {SDLK_RETURN, {K::Return, K::Z}},
                {SDLK_KP_ENTER, {K::Return}}, {SDLK_BACKSPACE, {K::Backspace}}, {SDLK_AC_BACK, {K::Escape}}};
    for (const auto& c : keys) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        Tap(c.key);
        EXPECT_EQ(held, c.keys);
    }
    Tap(SDL_CONTROLLER_BUTTON_A);
    // Jump has moved to RB, so A no longer holds Space and just confirms.
    EXPECT_EQ(held, std::set<KeyCode>{K::Return});
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(held, std::set<KeyCode>{K::Backspace});
    Tap(SDL_CONTROLLER_BUTTON_Y);
    // Y keeps its default Kick and gains Grab, which left B with nothing but going back.
    EXPECT_EQ(held, (std::set<KeyCode>{K::X, K::C}));
}

// The screen waits for a key: the one pressed binds the action and does
// nothing else, even while it is still held.
TEST_F(DeviceInputTest, AKeyOrButtonPressedForABindingDrivesNothingUntilLetGo) {
    bindings.Listen(Action::Punch);
    devices.Handle(Key(SDLK_q, true));
    Frame();
    EXPECT_TRUE(input.held().empty());
    // The binding is stored on the press, without waiting for the release.
    EXPECT_EQ(bindings.Of(Action::Punch, BindingDevice::Keyboard), Bindings::Names{"Q"});
    devices.Handle(Key(SDLK_q, false));
    // The first press was used up by the binding, so a second one is needed to see the key punch.
    Tap(SDLK_q);
    EXPECT_EQ(held, std::set<KeyCode>{KeyCode::Z});

    bindings.Listen(Action::Jump);
    devices.Handle(Button(kPad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
    Frame();
    EXPECT_TRUE(input.held().empty()) << "neither the new jump nor the power-up it shares";
    devices.Handle(Button(kPad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false));
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    // RB had the power-up by default and keeps it beside the new jump.
    EXPECT_EQ(held, (std::set<KeyCode>{KeyCode::Space, KeyCode::P}));

    // Escape and a walking key cancel, and are used up doing it.
    for (SDL_Keycode cancel : {SDLK_ESCAPE, SDLK_LEFT}) {
        bindings.Listen(Action::Kick);
        Tap(cancel);
        // Neither the Escape nor the step to the left may reach the game, or cancelling would also
        // act on the menu behind it.
        EXPECT_TRUE(held.empty());
        EXPECT_EQ(bindings.listening(), std::nullopt);
    }
    // Kick still has its default key after both cancelled attempts.
    EXPECT_EQ(bindings.Of(Action::Kick, BindingDevice::Keyboard), Bindings::Names{"X"});
}

TEST_F(DeviceInputTest, PullingOutThePadInUseLetsGoOfItAndPressesPause) {
    constexpr SDL_JoystickID kIdle = 9;
    // This pad is used first and let go, so it is known but no longer the one being played on when
    // kPad takes over.
    devices.Handle(Button(kIdle, SDL_CONTROLLER_BUTTON_Y, true));
    devices.Handle(Button(kIdle, SDL_CONTROLLER_BUTTON_Y, false));
    Frame();
    devices.Handle(Button(kPad, SDL_CONTROLLER_BUTTON_X, true));
    devices.Handle(Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Frame();
    ASSERT_EQ(input.held(), (std::set<KeyCode>{KeyCode::Z, KeyCode::Right}));
    devices.Handle(Removed(kIdle));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Pause)) << "a pad nobody holds goes quietly";
    EXPECT_EQ(input.held(), (std::set<KeyCode>{KeyCode::Z, KeyCode::Right}));
    devices.Handle(Removed(kPad));
    Frame();
    // Removal sends no button-up events, so the held Z and the stick have to be released here
    // along with the pause.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Pause));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Z));
    EXPECT_EQ(input.GetAxis(kAxisHorizontal), 0.0f);
    Frame();
    // Nothing lets go of the pause key, so it must come up by itself after one frame or the game
    // would see it held for good.
    EXPECT_TRUE(input.held().empty());
}

// The whole way from SDL: a virtual pad plugged in while the game runs is
// opened on its first event and plays from its first press; pulled out, the
// fight pauses.
TEST_F(DeviceInputTest, APadPluggedInPlaysAtOnceAndPullingItOutPauses) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Empties SDL's queue into the devices and then runs one frame, as a game loop would.
    const auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) devices.Handle(e);
        Frame();
    };
    pump();
    // Real pads may be connected to the machine, so the test compares against this count and not
    // against 0. The pump before it takes in the events those pads have waiting.
    const int before = devices.gamepadCount();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each axis: with six of them, (1 << 6) - 1 = 63 declares them all present. The
    // button mask works the same way.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Pulp Street test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test needs a handle of its own to move the virtual pad's controls, apart from the one
    // DeviceInput opens.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    pump();
    EXPECT_EQ(devices.gamepadCount(), before + 1);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // The new values become events when SDL next updates its joysticks, which polling does.
    pump();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Z));
    EXPECT_EQ(input.GetAxis(kAxisHorizontal), 1.0f);

    // Gives back the test's own handle before the pad is detached.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(devices.gamepadCount(), before);
    // The pad was in use, with X and the stick held, so its loss pauses the game and releases
    // both.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Pause));
    EXPECT_FALSE(input.GetKey(KeyCode::Z));
    EXPECT_EQ(input.GetAxis(kAxisHorizontal), 0.0f);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(DeviceInputTest, APadPressIsAButtonOrAStickOrTriggerPushedPastTheDeadZone) {
    EXPECT_TRUE(DeviceInput::IsPadPress(Button(kPad, SDL_CONTROLLER_BUTTON_A, true)));
    EXPECT_FALSE(DeviceInput::IsPadPress(Button(kPad, SDL_CONTROLLER_BUTTON_A, false)));
    // The distance from the centre counts, not the direction, so a strong push to the negative
    // side is a press too.
    EXPECT_TRUE(DeviceInput::IsPadPress(Axis(kPad, SDL_CONTROLLER_AXIS_LEFTX, -20000)));
    EXPECT_FALSE(DeviceInput::IsPadPress(Axis(kPad, SDL_CONTROLLER_AXIS_LEFTY, 3000)));  // a stick at rest drifts
    EXPECT_FALSE(DeviceInput::IsPadPress(Key(SDLK_z, true)));
}

}  // namespace
}  // namespace pulp::test
