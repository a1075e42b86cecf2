// The game heard through a real audio device: SDL's disk driver writes what
// the mixer plays to a file of raw samples (signed 16-bit), which the tests read.
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunGame.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;

// The loudest sample of a raw 16-bit file, and how many samples it has.
struct Loudness {
    int peak = 0;
    std::size_t samples = 0;
};
// The loudness of each 50 ms of a raw 16-bit stereo file at 44.1 kHz, as RMS.
std::vector<double> Windows(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t kWindow = 2205 * 2;  // samples of both channels
    std::vector<double> out;
    for (std::size_t start = 0; (start + kWindow) * 2 <= bytes.size(); start += kWindow) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + kWindow; ++i) {
            const auto s = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                     (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
            sum += static_cast<double>(s) * s;
        }
        out.push_back(std::sqrt(sum / kWindow));
    }
    return out;
}

Loudness Measure(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Loudness out;
    out.samples = bytes.size() / 2;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto s = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                 (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        out.peak = std::max(out.peak, std::abs(static_cast<int>(s)));
    }
    return out;
}

class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = fs::temp_directory_path() / ("pulp-sound-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "save");  // for the runs that store nothing first
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A few seconds of level 1 in a window, the bot fighting, with the game's own bank and clips.
    std::pair<int, std::string> PlayLevel(const std::string& audioEnv, const fs::path& save) {
        return RunCommand(OnVirtualDisplay("1280x720x24", "env " + audioEnv + " " PULP_GAME_BINARY
                                                          " --level 1 --bot --frames 150 --save-dir " +
                                                              save.string()));
    }
    std::string DiskAudio() const {
        return "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + (dir_ / "heard.raw").string();
    }

    fs::path dir_;
};

// What the settings panel stored decides what reaches the device: everything,
// the music alone (streamed), or silence.
TEST_F(SoundDeviceTest, ALevelWithTheBotFightingIsHeardAsTheSoundAndMusicSettingsSay) {
    const struct {
        const char* what;
        const char* saved;  // the settings stored before the level, "" for none
        bool heard;
    } cases[] = {
        {"nothing stored: both on", "", true},
        {"sound off, music on", R"({"So": 0})", true},
        {"both off", R"({"So": 0, "Mu": 0})", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path save = dir_ / ("save" + std::to_string(n++));
        fs::create_directories(save);
        if (*c.saved) {
            const fs::path scenario = dir_ / "settings.json";
            std::ofstream(scenario) << R"({"scene": "Level", "frames": 2, "saved": )" << c.saved << "}";
            const auto [stored, storing] = RunGame("--headless --scenario " + scenario.string() + " --save-dir " + save.string());
            ASSERT_EQ(stored, 0) << storing;
        }
        fs::remove(dir_ / "heard.raw");
        const auto [code, out] = PlayLevel(DiskAudio(), save);
        ASSERT_EQ(code, 0) << out;
        const Loudness heard = Measure(dir_ / "heard.raw");
        EXPECT_GT(heard.samples, 88200u) << "at least half a second of stereo reached the device\n" << out;
        if (c.heard)
            EXPECT_GT(heard.peak, 2000) << out;
        else
            EXPECT_EQ(heard.peak, 0) << out;
        EXPECT_EQ(out.find("no sound"), std::string::npos) << out;
        EXPECT_EQ(out.find("sound:"), std::string::npos) << "every clip the level asked for loaded\n" << out;
    }
}

// With the music off, what is heard is the fight: quiet while the bot walks
// up, then loud where blows land, cries and swings on top, and quiet again
// between them. Loudness that never fell or never rose would be a drone or
// nothing.
TEST_F(SoundDeviceTest, TheFightIsHeardInBurstsAsBlowsLand) {
    const fs::path save = dir_ / "effects";
    fs::create_directories(save);
    const fs::path scenario = dir_ / "effects.json";
    std::ofstream(scenario) << R"({"scene": "Level", "frames": 2, "saved": {"Mu": 0}})";
    ASSERT_EQ(RunGame("--headless --scenario " + scenario.string() + " --save-dir " + save.string()).first, 0);
    const auto [code, out] = RunCommand(OnVirtualDisplay(
        "1280x720x24", "env " + DiskAudio() + " " PULP_GAME_BINARY " --level 1 --bot --frames 600 --save-dir " +
                           save.string()));
    ASSERT_EQ(code, 0) << out;
    const std::vector<double> windows = Windows(dir_ / "heard.raw");
    ASSERT_GT(windows.size(), 40u) << out;
    std::size_t quiet = 0, loud = 0;
    for (double rms : windows) {
        if (rms < 30.0) ++quiet;
        if (rms > 1500.0) ++loud;
    }
    EXPECT_GT(quiet, windows.size() / 5) << "the fight has pauses";
    EXPECT_GT(loud, 3u) << "blows are heard";
}

TEST_F(SoundDeviceTest, WithoutAWorkingDeviceTheGamePlaysSilentAndSaysSoOnce) {
    const auto [code, out] = PlayLevel("SDL_AUDIODRIVER=nosuchdriver", dir_ / "save");
    EXPECT_EQ(code, 0) << out;
    std::size_t lines = 0;
    for (std::size_t at = out.find("no sound"); at != std::string::npos; at = out.find("no sound", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << out;
}

}  // namespace
}  // namespace pulp::test
