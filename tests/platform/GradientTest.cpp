// Colour gradients as content writes them and as effects read them.
#include <gtest/gtest.h>

#include "platform/core/ContentError.h"
#include "platform/core/Gradient.h"

namespace pulp::test {
namespace {

// The file name in the context is there for error messages only. The text must be valid JSON,
// since the parser's own exception is not a ContentError and would escape the tests below.
Gradient Read(const char* json) {
    Gradient g;
    LoadContext ctx;
    ctx.file = "test";
    Codec<Gradient>::Read(Json::parse(json), g, ctx);
    return g;
}

TEST(GradientTest, ColoursBlendBetweenKeysAndHoldBeyondTheEnds) {
    // The second key gives no alpha and counts as 1: at 0.4, halfway from 0.2 to 0.6, the colour
    // is (0.5, 0.5, 0) and alpha is still 1. At 0.8, halfway to the last key, alpha is 0.25.
    const Gradient g = Read("[[0.2, 1, 0, 0, 1], [0.6, 0, 1, 0], [0.6, 0, 0, 1, 0.5], [1, 1, 1, 1, 0]]");
    const struct {
        float t;
        Vec4 color;
    } cases[] = {{-1, {1, 0, 0, 1}},    {0.2f, {1, 0, 0, 1}}, {0.4f, {0.5f, 0.5f, 0, 1}},
                 {0.6f, {0, 0, 1, 0.5f}},  // two keys at one time: a sharp step to the later
                 {0.8f, {0.5f, 0.5f, 1, 0.25f}}, {2, {1, 1, 1, 0}}};
    for (const auto& c : cases) {
        const Vec4 got = g.Evaluate(c.t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.color[i], 1e-5f) << "t " << c.t << " channel " << i;
    }
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), Vec4(1.0f)) << "an unset gradient leaves colours white";
    // Written back, every key has its alpha.
    const Json written = Codec<Gradient>::Write(g);
    // Key 1 was read from four numbers and must be written with five.
    EXPECT_EQ(written[1].size(), 5u);
    const Gradient again = Read(written.dump().c_str());
    ASSERT_EQ(again.keys.size(), g.keys.size());
    for (std::size_t i = 0; i < g.keys.size(); ++i) {
        EXPECT_EQ(again.keys[i].time, g.keys[i].time);
        EXPECT_EQ(again.keys[i].color, g.keys[i].color);
    }
}

TEST(GradientTest, MalformedKeysAreContentErrorsAtTheKey) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"{\"t\": 0}", "expected a list"},
        {"[[0, 1, 1]]", "expected a key"},
        {"[[0, 1, 1, 1, 1, 1]]", "expected a key"},
        {"[[0, \"red\", 0, 0]]", "expected a key"},
        {"[[0.5, 1, 1, 1], [0.2, 0, 0, 0]]", "time order"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.json);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pulp::test
