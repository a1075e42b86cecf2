/*
 * Feeds argument lists to ParseCommandLine and checks the options it fills in, the defaults for an
 * empty list, and that unusable values come back as a non-empty error.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace pulp::test {
namespace {

TEST(WindowOptionsTest, ReadsTheWindowOptionsAndRejectsBadSizes) {
    // A value may be the next item or follow an equals sign; both forms are mixed here.
    const auto r = ParseCommandLine({"--screenshot", "out.png", "--frames", "5", "--fullscreen", "--touch",
                                     "--width=1600", "--height", "900"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.maxFrames, 5);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_TRUE(r.options.touch);
    EXPECT_EQ(r.options.width, 1600);
    EXPECT_EQ(r.options.height, 900);

    const auto defaults = ParseCommandLine({});
    EXPECT_EQ(defaults.options.width, 1280);
    EXPECT_EQ(defaults.options.height, 720);
    EXPECT_FALSE(defaults.options.touch);

    // A switch given a value is an error too. That list has one item, so back() simply repeats
    // bad[0] in the message.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--width", "0"}, {"--height", "wide"}, {"--width", "-800"}, {"--screenshot", ""}, {"--touch=yes"}})
        EXPECT_NE(ParseCommandLine(bad).error, "") << bad[0] << " " << bad.back();
}

}  // namespace
}  // namespace pulp::test
