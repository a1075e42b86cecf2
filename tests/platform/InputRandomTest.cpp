/*
 * Checks how key state follows frames and how the random generator keeps to its seed and bounds.
 * The key tests change a key first, then call BeginFrame, then read held, down and up, so each
 * reading belongs to the frame just begun. Axes are set and read back with no frame between. The
 * generator is compared with a twin of the same seed, then sampled often enough to see its spread.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Input.h"
#include "platform/core/Random.h"

namespace pulp::test {
namespace {

struct KeyFrame {
    bool held, down, up;
};

TEST(InputTest, HeldPressedAndReleasedFollowTheFrames) {
    Input input;
    std::vector<KeyFrame> seen;
    // Begins a frame and records the key in it. A SetKey made before this call must show up in
    // this very record: pressed before the second frame, the key is down in entry 1 and only held
    // in entry 2.
    auto frame = [&] {
        input.BeginFrame();
        seen.push_back({input.GetKey(KeyCode::Z), input.GetKeyDown(KeyCode::Z), input.GetKeyUp(KeyCode::Z)});
    };
    frame();
    input.SetKey(KeyCode::Z, true);
    frame();
    frame();
    input.SetKey(KeyCode::Z, false);
    frame();
    frame();
    ASSERT_EQ(seen.size(), 5u);
    const KeyFrame expected[] = {{false, false, false}, {true, true, false}, {true, false, false},
                                 {false, false, true},  {false, false, false}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].held, expected[i].held) << i;
        EXPECT_EQ(seen[i].down, expected[i].down) << i;
        EXPECT_EQ(seen[i].up, expected[i].up) << i;
    }
}

TEST(InputTest, ATapShorterThanAFrameIsDownForExactlyOneFrame) {
    Input input;
    input.Tap(KeyCode::Space);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
}

TEST(InputTest, AxesClampAndKeyNamesMatchTheGameCodes) {
    Input input;
    input.SetAxis(kAxisHorizontal, 0.5f);
    input.SetAxis(kAxisVertical, -3.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Keyboard Left-Right"), 0.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Keyboard Up-Down"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Nothing"), 0.0f);
    // Letters map to the codes of their lower-case characters, "Z" to 122. A name made of digits
    // is taken as the code itself, while "-5" is refused.
    const std::map<std::string, int> codes{{"Left", 276}, {"Right", 275}, {"Up", 273}, {"Down", 274},
                                           {"Z", 122},    {"X", 120},     {"C", 99},   {"V", 118},
                                           {"Space", 32}, {"P", 112},     {"Escape", 27}, {"122", 122}};
    for (const auto& [name, code] : codes) {
        const auto parsed = KeyCodeFromName(name);
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(static_cast<int>(*parsed), code) << name;
    }
    EXPECT_FALSE(KeyCodeFromName("Banana"));
    EXPECT_FALSE(KeyCodeFromName("-5"));
}

TEST(RandomTest, SeededRunsRepeatAndRangesHoldTheirBounds) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 100);
        EXPECT_EQ(x, b.Range(0, 100));
        differs = differs || x != c.Range(0, 100);
    }
    EXPECT_TRUE(differs);
    // 5000 draws over the five values -2 to 2 average 1000 each. The bounds are asserted before v
    // + 2 is used as an index, so a bad draw can't write outside the array.
    int seen[5] = {};
    for (int i = 0; i < 5000; ++i) {
        const int v = a.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[v + 2];
        const float f = a.Range(0.2f, 0.4f);
        ASSERT_GE(f, 0.2f);
        ASSERT_LE(f, 0.4f);
    }
    for (int n : seen) EXPECT_GT(n, 800);  // every value comes up about equally
    EXPECT_EQ(a.Range(5, 5), 5);           // empty range gives its lower bound
}

}  // namespace
}  // namespace pulp::test
