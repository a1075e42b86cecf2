// The same seed plays the same game: twice in a row, and at every display
// rate a phone or a browser may run at, down to the per-second state of every
// fighter (the summary's state hash).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Json.h"
#include "RunGame.h"

namespace pulp::test {
namespace {

Json Summary(int level, int seed, const std::string& frameTime) {
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() /
        ("pulp-determinism-" + std::to_string(level) + "-" + std::to_string(seed) + "-" + frameTime);
    std::filesystem::remove_all(saves);
    const auto [code, out] = RunGame("--headless --bot --level " + std::to_string(level) + " --seed " +
                                     std::to_string(seed) + " --max-seconds 40 --frame-time " + frameTime +
                                     " --save-dir " + saves.string());
    std::filesystem::remove_all(saves);
    EXPECT_EQ(code, 0) << out;
    const auto start = out.rfind("\n{");
    Json summary = Json::parse(start == std::string::npos ? out : out.substr(start + 1), nullptr, false);
    EXPECT_TRUE(summary.is_object()) << out;
    if (summary.is_object()) summary.erase("wall_seconds");
    return summary;
}

class DeterminismTest : public ::testing::TestWithParam<int> {};

TEST_P(DeterminismTest, TheSameSeedPlaysTheSameGameAtEveryDisplayRate) {
    // 30, 60, 90, 120 and 144 Hz, each as its frame time in seconds.
    const std::map<std::string, std::string> rates{
        {"30", "0.0333333"}, {"60", "0.0166667"}, {"90", "0.0111111"}, {"120", "0.00833333"}, {"144", "0.00694444"}};
    {
        const int level = GetParam();
        const Json reference = Summary(level, 5, rates.at("60"));
        ASSERT_TRUE(reference.contains("state_hash"));
        EXPECT_EQ(Summary(level, 5, rates.at("60")), reference) << "a second run of the same seed";
        for (const auto& [hz, frameTime] : rates) {
            if (hz == "60") continue;
            EXPECT_EQ(Summary(level, 5, frameTime), reference) << hz << " Hz";
        }
        // The hash tells games apart: another seed plays another game.
        EXPECT_NE(Summary(level, 6, rates.at("60"))["state_hash"], reference["state_hash"]);
    }
}

// A street level with weapons and crates, and a crowded one.
INSTANTIATE_TEST_SUITE_P(Levels, DeterminismTest, ::testing::Values(1, 3));

}  // namespace
}  // namespace pulp::test
