// The player's key and gamepad bindings: defaults, what may be bound, shared
// keys, waiting for a key, and what the plain store keeps of them.
#include "platform/core/Bindings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MemoryFileSystem.h"
#include "platform/io/Preferences.h"

namespace pulp::test {
namespace {

using Names = Bindings::Names;
// Checks that a binding set holds key and button names per action and device, refuses names that
// may not be bound, and reports clashes without preventing them. A change arrives either directly
// through Set or through Listen followed by Offer, which takes the next press. Store and Load move
// the differences from the defaults to and from a preference store, whose Save and Load deal with
// the file.
constexpr BindingDevice kKey = BindingDevice::Keyboard;
constexpr BindingDevice kPad = BindingDevice::Gamepad;

TEST(BindingsTest, TheDefaultsAreTheGamesOwnKeysAndButtons) {
    // One row per action, with the key both as the name the bindings use and as its key code.
    // Power-up is the one action here with two gamepad buttons.
    const struct {
        Action action;
        Names key, pad;
        KeyCode code;
    } cases[] = {
        {Action::Punch, {"Z"}, {"X"}, KeyCode::Z},         {Action::Kick, {"X"}, {"Y"}, KeyCode::X},
        {Action::Grab, {"C"}, {"B"}, KeyCode::C},          {Action::Guard, {"V"}, {"LB"}, KeyCode::V},
        {Action::Jump, {"Space"}, {"A"}, KeyCode::Space}, {Action::PowerUp, {"P"}, {"RB", "BACK"}, KeyCode::P},
        {Action::Pause, {"Escape"}, {"START"}, KeyCode::Escape},
    };
    const Bindings b;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Info(c.action).name));
        EXPECT_EQ(b.Of(c.action, kKey), c.key);
        EXPECT_EQ(b.Of(c.action, kPad), c.pad);
        EXPECT_EQ(Info(c.action).key, c.code);
        // An action's name must lead back to the same action; an unknown name gives no value
        // instead of a fallback action.
        EXPECT_EQ(ActionFromName(Info(c.action).name), c.action);
        EXPECT_TRUE(b.SharedWith(c.action, kKey).empty());
        EXPECT_TRUE(b.SharedWith(c.action, kPad).empty());
    }
    EXPECT_EQ(ActionFromName("Dance"), std::nullopt);
}

TEST(BindingsTest, WalkingAndBackKeysAndUnknownButtonsCannotBeBound) {
    // "Z" on the keyboard is accepted although punch already has it: sharing is allowed. On the
    // gamepad the same name is no button. "Escape" is refused even though it is the default for
    // pause.
    const struct {
        BindingDevice device;
        const char* name;
        bool bindable;
    } cases[] = {
        {kKey, "Q", true},       {kKey, "Left Shift", true}, {kKey, "Return", true}, {kKey, "Z", true},
        {kKey, "Left", false},   {kKey, "W", false},         {kKey, "A", false},     {kKey, "Escape", false},
        {kKey, "Backspace", false}, {kKey, "AC Back", false}, {kKey, "", false},
        {kPad, "RT", true},      {kPad, "L3", true},         {kPad, "START", true},
        {kPad, "DPAD UP", false}, {kPad, "Z", false},         {kPad, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for every row, so an accepted name does not carry into the next one.
        Bindings b;
        const std::uint64_t before = b.revision();
        EXPECT_EQ(b.Set(Action::Kick, c.device, c.name), c.bindable);
        // A refused name leaves the action on its default, X on the keyboard or Y on the gamepad.
        EXPECT_EQ(b.Of(Action::Kick, c.device), c.bindable ? Names{c.name} : Names{c.device == kKey ? "X" : "Y"});
        // The revision tells whether anything changed: it moves when a row's name is taken and
        // stays put on a refusal.
        EXPECT_EQ(b.revision() != before, c.bindable && std::string(c.name) != "X");
    }
}

TEST(BindingsTest, AKeyTwoActionsShareIsAClashOnBothUntilReset) {
    Bindings b;
    ASSERT_TRUE(b.Set(Action::Kick, kKey, "Z"));
    // Both actions are listed, punch first, though kick was bound to the key last. SharedWith
    // leaves out the action that is asked about.
    EXPECT_EQ(b.ActionsOn(kKey, "Z"), (std::vector<Action>{Action::Punch, Action::Kick}));
    EXPECT_EQ(b.SharedWith(Action::Punch, kKey), std::vector<Action>{Action::Kick});
    EXPECT_EQ(b.SharedWith(Action::Kick, kKey), std::vector<Action>{Action::Punch});
    EXPECT_TRUE(b.ActionsOn(kKey, "X").empty()) << "the old key drives nothing";
    EXPECT_TRUE(b.SharedWith(Action::Kick, kPad).empty()) << "the pad has its own";
    // One of power-up's two buttons is enough to clash.
    ASSERT_TRUE(b.Set(Action::Guard, kPad, "BACK"));
    EXPECT_EQ(b.SharedWith(Action::PowerUp, kPad), std::vector<Action>{Action::Guard});
    // Reset restores both devices at once: the keyboard clash and the changed guard button are
    // gone.
    b.Reset();
    EXPECT_TRUE(b.SharedWith(Action::Punch, kKey).empty());
    EXPECT_EQ(b.Of(Action::Guard, kPad), Names{"LB"});
}

TEST(BindingsTest, AnOfferedKeyBindsOnlyWhileARowWaitsAndAnUnbindableOneCancels) {
    Bindings b;
    EXPECT_FALSE(b.Offer(kKey, "Q")) << "nothing waits: the key is the game's";
    b.Listen(Action::Jump);
    // The row waits for an action, not for a device. The press decides which device is bound, and
    // the answer true means the press was used up.
    EXPECT_TRUE(b.Offer(kPad, "RT"));
    EXPECT_EQ(b.listening(), std::nullopt);
    EXPECT_EQ(b.Of(Action::Jump, kPad), Names{"RT"});
    EXPECT_EQ(b.Of(Action::Jump, kKey), Names{"Space"}) << "only the device pressed changes";
    b.Listen(Action::Jump);
    EXPECT_TRUE(b.Offer(kKey, "Escape")) << "Escape is used up to cancel";
    EXPECT_EQ(b.listening(), std::nullopt);
    EXPECT_EQ(b.Of(Action::Jump, kKey), Names{"Space"});
    // Cancelling ends the wait, so the next key is left to the game again.
    EXPECT_FALSE(b.Offer(kKey, "Q"));
}

class BindingsStoreTest : public ::testing::Test {
protected:
    MemoryFileSystem memory;
    // Declared after the file system it is given: members are built in this order and destroyed in
    // reverse, so the file system outlives it.
    UseFiles use{memory};
    const std::filesystem::path file = "/saves/prefs.json";
};

TEST_F(BindingsStoreTest, OnlyChangedBindingsAreSavedAndTheyComeBackAfterARestart) {
    PreferenceStore store(file);
    Bindings b;
    b.Set(Action::Punch, kKey, "Q");
    b.Set(Action::PowerUp, kPad, "RT");
    b.Store(store);
    // Two of the bindings differ from their defaults, and just those two are written.
    EXPECT_EQ(store.Values().size(), 2u);
    EXPECT_EQ(store.GetString(Bindings::StoreKey(Action::Punch, kKey)), "Q");
    ASSERT_TRUE(store.Save());

    // A second store and a second set stand in for the restart: what they know can come only from
    // the file.
    PreferenceStore again(file);
    again.Load();
    Bindings loaded;
    loaded.Load(again);
    for (const ActionInfo& a : kActions)
        for (BindingDevice d : {kKey, kPad}) EXPECT_EQ(loaded.Of(a.action, d), b.Of(a.action, d)) << a.name;

    // Back to the default: the saved value goes.
    b.Set(Action::Punch, kKey, "Z");
    // The store still holds "Q" from before. Storing a default has to remove that entry, since
    // merely skipping it would bring "Q" back at the next load.
    b.Store(store);
    EXPECT_FALSE(store.HasKey(Bindings::StoreKey(Action::Punch, kKey)));
}

TEST_F(BindingsStoreTest, ABadSavedValueLeavesThatActionOnItsDefault) {
    PreferenceStore store(file);
    // Each bad value spoils just its own action on its own device; the good one for jump, loaded
    // along with them, is still applied.
    store.SetInt(Bindings::StoreKey(Action::Punch, kKey), 5);            // another type
    store.SetString(Bindings::StoreKey(Action::Kick, kKey), "Left");    // a walking key
    store.SetString(Bindings::StoreKey(Action::Grab, kPad), "DPAD UP");  // no button to bind
    store.SetString(Bindings::StoreKey(Action::Guard, kKey), "");
    store.SetString(Bindings::StoreKey(Action::Jump, kKey), "Q");       // good, and kept
    Bindings b;
    b.Set(Action::Pause, kKey, "Tab");  // what was bound before the load goes
    b.Load(store);
    EXPECT_EQ(b.Of(Action::Punch, kKey), Names{"Z"});
    EXPECT_EQ(b.Of(Action::Kick, kKey), Names{"X"});
    EXPECT_EQ(b.Of(Action::Grab, kPad), Names{"B"});
    EXPECT_EQ(b.Of(Action::Guard, kKey), Names{"V"});
    EXPECT_EQ(b.Of(Action::Jump, kKey), Names{"Q"});
    // Pause has no saved value, so loading puts it back on its default and does not keep the
    // earlier binding.
    EXPECT_EQ(b.Of(Action::Pause, kKey), Names{"Escape"});
}

}  // namespace
}  // namespace pulp::test
