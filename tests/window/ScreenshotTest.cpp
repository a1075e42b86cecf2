// The real game in a real window under Xvfb: what reaches the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <sstream>
#include <fstream>

#include "app/Bot.h"
#include "app/RunGame.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "app/TurnCard.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/sdl/Png.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;

// What the program printed, its errors included.
std::pair<int, std::string> RunWithErrors(const std::string& command) { return RunCommand(command + " 2>&1"); }

struct Rgb {
    int r, g, b;
};

// How widely the brightness spreads over the picture: a blank frame has none.
double LuminanceSpread(const RgbaImage& img) {
    double sum = 0, sumSq = 0;
    const int n = img.width * img.height;
    for (int i = 0; i < n; ++i) {
        const double l = 0.3 * img.pixels[i * 4] + 0.59 * img.pixels[i * 4 + 1] + 0.11 * img.pixels[i * 4 + 2];
        sum += l;
        sumSq += l * l;
    }
    const double mean = sum / n;
    return std::sqrt(sumSq / n - mean * mean);
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = fs::temp_directory_path() / ("pulp-shots-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Renders the demo scene for a few fixed-time frames and reads the picture back.
    RgbaImage Shot(const std::string& name, int width, int height, const std::string& extra = "") {
        const fs::path png = dir_ / (name + ".png");
        // Parallel test runs each start their own X server number. In sanitizer
        // builds the GL driver is unloaded before the leak check runs, so its own
        // allocations would show up as leaks of unknown modules; leaks of the
        // window code's classes are checked by the headless tests.
        const std::string command = OnVirtualDisplay(
            std::to_string(width) + "x" + std::to_string(height) + "x24",
            PULP_GAME_BINARY " --scene RenderDemo --frames 30 --width " + std::to_string(width) + " --height " +
                std::to_string(height) + " --save-dir " + (dir_ / "save").string() + " --screenshot " + png.string() +
                " " + extra);
        const auto [code, out] = RunCommand(command);
        EXPECT_EQ(code, 0) << out;
        out_ = out;
        RgbaImage image;
        std::string error;
        EXPECT_TRUE(ReadPng(png.string(), image, error)) << error << "\n" << out;
        return image;
    }

    // A scenario's last frame in the window, with these plain saved values.
    RgbaImage ScenarioShot(const std::string& name, Json scenario, const Json& plain) {
        scenario["plain"] = plain;
        const fs::path file = dir_ / (name + ".json"), png = dir_ / (name + ".png");
        std::ofstream(file) << scenario.dump();
        const auto [code, out] = RunCommand(OnVirtualDisplay(
            "1280x720x24", PULP_GAME_BINARY " --scenario " + file.string() + " --save-dir " + (dir_ / name).string() +
                               " --screenshot " + png.string()));
        EXPECT_EQ(code, 0) << out;
        RgbaImage image;
        std::string error;
        EXPECT_TRUE(ReadPng(png.string(), image, error)) << error << "\n" << out;
        return image;
    }

    static Rgb At(const RgbaImage& img, int x, int y) {
        const std::uint8_t* p = img.pixels.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
        return {p[0], p[1], p[2]};
    }

    fs::path dir_;
    std::string out_;  // what the last shot's run printed
};

// Where a point of the demo scene lands on a screen of that shape, by the same camera math.
Vec2 ProjectDemoPoint(const std::string& objectName, int width, int height) {
    Engine engine(PULP_ASSETS_DIR);
    engine.LoadScene("RenderDemo");
    Camera* cam = Camera::Main(*engine.scene());
    cam->aspect = static_cast<float>(width) / height;
    const Vec3 v = cam->WorldToViewportPoint(engine.scene()->Find(objectName)->position());
    return Vec2(v.x * width, (1.0f - v.y) * height);
}

TEST_F(ScreenshotTest, TheDemoSceneShowsItsWorldAndItsHudOnEveryScreenShape) {
    const struct {
        int width, height;
    } screens[] = {{1280, 720}, {960, 720}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        const RgbaImage img = Shot("demo" + std::to_string(s.width), s.width, s.height);
        ASSERT_EQ(img.width, s.width);
        ASSERT_EQ(img.height, s.height);

        EXPECT_GT(LuminanceSpread(img), 25.0) << "not blank";

        // The player's health bar, 72% full: red where it is filled, dark where it is not.
        // Its rectangle is 320 x 24 reference pixels at (132, 58), scaled to fit the screen.
        const float k = std::min(s.width / 1280.0f, s.height / 720.0f);
        const Rgb filled = At(img, static_cast<int>((132 + 100) * k), static_cast<int>((58 + 12) * k));
        EXPECT_NEAR(filled.r, 242, 14);
        EXPECT_NEAR(filled.g, 64, 14);
        EXPECT_NEAR(filled.b, 51, 14);
        const Rgb empty = At(img, static_cast<int>((132 + 300) * k), static_cast<int>((58 + 12) * k));
        EXPECT_LT(empty.r, 120);

        // The magenta neon sign on the warehouse, where the camera puts it.
        const Vec2 sign = ProjectDemoPoint("Props/NeonSign", s.width, s.height);
        const Rgb neon = At(img, static_cast<int>(sign.x), static_cast<int>(sign.y));
        EXPECT_GT(neon.r, 180) << sign.x << "," << sign.y;
        EXPECT_GT(neon.b, 150);
        EXPECT_LT(neon.g, 110);
    }
}

// Where the player's chest is after `frames` frames of a bot run of level 1, by
// running the same seeded, fixed-time run headless.
Vec2 ProjectPlayerChest(int frames, int width, int height, const fs::path& saves) {
    Engine engine(PULP_ASSETS_DIR, 1);
    SaveData data(saves);
    StartLevel(engine, LevelRequest{});
    Bot bot(1);
    for (int i = 0; i < frames; ++i) {
        bot.Drive(engine);
        engine.Frame(1.0f / 60.0f);
    }
    Camera* cam = Camera::Main(*engine.scene());
    cam->aspect = static_cast<float>(width) / height;
    auto* manager = engine.scene()->FindComponent<GamePlayManager>(true);
    const Vec3 chest = manager->_playerControl->_characterControl->object().position() + Vec3(0, 1.25f, 0);
    const Vec3 v = cam->WorldToViewportPoint(chest);
    engine.NewScene("done");
    return Vec2(v.x * width, (1.0f - v.y) * height);
}

TEST_F(ScreenshotTest, ALevelMidFightShowsThePlayersFigureWhereTheCameraPutsIt) {
    const int frames = 240;
    const RgbaImage img = Shot("level", 1280, 720, "--scene Level --level 1 --bot --frames " + std::to_string(frames));
    ASSERT_EQ(img.width, 1280);
    EXPECT_GT(LuminanceSpread(img), 15.0) << "not blank";
    // Rico's blue jacket around his chest: some strongly blue pixels near the projected point.
    const Vec2 chest = ProjectPlayerChest(frames, 1280, 720, dir_ / "headless-save");
    int blue = 0;
    for (int y = static_cast<int>(chest.y) - 24; y <= static_cast<int>(chest.y) + 24; ++y)
        for (int x = static_cast<int>(chest.x) - 16; x <= static_cast<int>(chest.x) + 16; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const Rgb c = At(img, x, y);
            if (c.b > c.r + 40 && c.b > c.g + 15) ++blue;
        }
    EXPECT_GT(blue, 40) << "at " << chest.x << "," << chest.y;
}

// The probe lines a run printed, in order.
std::vector<Json> Probes(const std::string& out) {
    std::vector<Json> probes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("probe")) probes.push_back(j);
    }
    return probes;
}

TEST_F(ScreenshotTest, AScenarioPlaysInTheWindowAsHeadlessAndShowsTheBarrelOverTheCarriersHead) {
    // The lift scenario, stopped while the barrel is carried.
    Json scenario = Json::parse(std::ifstream(PULP_TEST_DATA "/../scenarios/lift_barrel.json"));
    scenario["frames"] = 110;
    const fs::path file = dir_ / "carry.json";
    std::ofstream(file) << scenario.dump();
    const fs::path png = dir_ / "carry.png";
    const auto [code, out] = RunCommand(OnVirtualDisplay(
        "1280x720x24", PULP_GAME_BINARY " --scenario " + file.string() + " --save-dir " + (dir_ / "save").string() +
                           " --screenshot " + png.string()));
    ASSERT_EQ(code, 0) << out;
    const auto [headlessCode, headless] = RunCommand(PULP_GAME_BINARY " --headless --scenario " + file.string());
    ASSERT_EQ(headlessCode, 0) << headless;
    const std::vector<Json> seen = Probes(out);
    ASSERT_EQ(seen.size(), 2u) << out;
    EXPECT_EQ(seen, Probes(headless));

    // Red barrel pixels all sit above the top of the blue jacket.
    RgbaImage img;
    std::string error;
    ASSERT_TRUE(ReadPng(png.string(), img, error)) << error;
    int barrelLowest = -1, jacketTop = img.height;
    for (int y = 0; y < img.height; ++y)
        for (int x = 400; x < 880; ++x) {
            const Rgb c = At(img, x, y);
            if (c.r > 110 && c.r > 2 * c.g + 20 && c.r > 2 * c.b + 20) barrelLowest = std::max(barrelLowest, y);
            if (c.b > c.r + 40 && c.b > c.g + 15) jacketTop = std::min(jacketTop, y);
        }
    ASSERT_GE(barrelLowest, 0) << "no barrel in sight";
    ASSERT_LT(jacketTop, img.height) << "no jacket in sight";
    EXPECT_LT(barrelLowest, jacketTop + 12);
}

TEST_F(ScreenshotTest, TheTouchOverlayDrawsOverTheLowerCornersOnlyWhenAsked) {
    const RgbaImage plain = Shot("plain", 1280, 720);
    const RgbaImage touch = Shot("touch", 1280, 720, "--touch");
    auto difference = [&](int x0, int y0, int x1, int y1) {
        double d = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb a = At(plain, x, y), b = At(touch, x, y);
                d += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        return d / ((x1 - x0) * (y1 - y0));
    };
    EXPECT_GT(difference(960, 360, 1280, 720), 5.0) << "the buttons";
    EXPECT_GT(difference(0, 400, 400, 720), 5.0) << "the stick";
    EXPECT_EQ(difference(0, 0, 640, 200), 0.0) << "the HUD is untouched, and fixed-time frames repeat exactly";
}

// The outline option changes the picture only in a thin ring of one bright
// colour around the player (fixed-time frames repeat exactly, so any other
// change would show).
TEST_F(ScreenshotTest, TheOutlineOptionRingsThePlayerInOneColourAndChangesNothingElse) {
    const Json scenario = {{"scene", "Level"}, {"level", 1}, {"seed", 1}, {"frames", 90}};
    const RgbaImage plain = ScenarioShot("plain", scenario, {{"Outline", 0}});
    const RgbaImage ringed = ScenarioShot("ringed", scenario, {{"Outline", 1}});
    ASSERT_EQ(plain.pixels.size(), ringed.pixels.size());
    int changed = 0, bright = 0, left = plain.width, right = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const Rgb a = At(plain, x, y), b = At(ringed, x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            ++changed;
            bright += b.r > 190 && b.g > 150 && b.b < 110;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_GT(changed, 300) << "a ring around a whole figure";
    EXPECT_GT(bright, changed * 8 / 10) << "in the outline's colour";
    EXPECT_LT(right - left, plain.width / 8) << "around the player alone";
}

// Large text grows the words where their boxes leave room: the big PLAY of
// the home screen, in dark ink on its orange button, covers more of it.
TEST_F(ScreenshotTest, LargeTextGrowsTheWordsOfTheHomeScreen) {
    const Json scenario = {{"scene", "preMenu"}, {"frames", 30}};
    auto ink = [&](const RgbaImage& img) {
        int n = 0;
        for (int y = 258; y < 382; ++y)  // the PLAY button, where the reference layout puts it
            for (int x = 64; x < 464; ++x) {
                const Rgb c = At(img, x, y);
                n += c.r < 90 && c.g < 90 && c.b < 90;
            }
        return n;
    };
    const int normal = ink(ScenarioShot("normal", scenario, {{"LargeText", 0}}));
    const int large = ink(ScenarioShot("large", scenario, {{"LargeText", 1}}));
    EXPECT_GT(normal, 2000) << "the word is there";
    EXPECT_GT(large, normal * 14 / 10);
}

// A phone held upright: the game waits behind a dark card with light words and
// a phone drawn on its side, instead of playing squashed.
TEST_F(ScreenshotTest, AnUprightScreenHoldsTheGameStillBehindTheTurnCard) {
    const RgbaImage img = Shot("portrait", 720, 1280);
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    const Json summary = Json::parse(out_.substr(out_.rfind('{')));
    EXPECT_EQ(summary["portrait"], true) << out_;
    EXPECT_EQ(summary["frames"], 30) << out_;
    EXPECT_EQ(summary["ticks"], 0) << "held still: " << out_;
    auto luminance = [&](int x, int y) {
        const Rgb c = At(img, x, y);
        return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    };
    int dark = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) dark += luminance(x, y) < 40.0;
    EXPECT_GT(dark, img.width * img.height * 8 / 10) << "mostly dark";
    // Light text in the band of the title, and nothing light beside it.
    const TurnCard card = TurnCard::LayOut(img.width, img.height);
    int light = 0, lightAtTheEdge = 0;
    for (int y = static_cast<int>(card.titleAt.y - card.titleSize * 0.5f); y < card.titleAt.y + card.titleSize * 0.5f; ++y)
        for (int x = 0; x < img.width; ++x) {
            const bool isLight = luminance(x, y) > 180.0;
            light += isLight;
            lightAtTheEdge += isLight && (x < 10 || x >= img.width - 10);
        }
    EXPECT_GT(light, 800) << "the title";
    EXPECT_EQ(lightAtTheEdge, 0) << "centred, with room to spare";
    EXPECT_GT(luminance(static_cast<int>(card.phone.min.x + 2), static_cast<int>(card.phone.center().y)), 180.0)
        << "the phone's body";
}

// F11 on and off on a screen larger than the window, pressed as a player
// would (xdotool): the game lays out for the window it is back in, not for
// the screen it filled, or the right-hand buttons fall outside the window.
TEST(WindowLayout, LeavingFullscreenLaysOutForTheWindowAgain) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const fs::path dir = fs::temp_directory_path() / ("pulp-fullscreen-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "f11.sh";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f,
                     "%s --scene RenderDemo --verbose --save-dir %s &\n"
                     "game=$!\n"
                     "window=$(timeout 120 xdotool search --sync --name 'Pulp Street' | head -n 1)\n"
                     "sleep 1; xdotool key --window \"$window\" F11\n"
                     "sleep 1; xdotool key --window \"$window\" F11\n"
                     "sleep 1; kill -TERM $game\n"  // SDL turns it into a quit: the run ends with its summary
                     "wait $game\n",
                     PULP_GAME_BINARY, (dir / "save").c_str());
        std::fclose(f);
    }
    const auto [code, out] =
        RunCommand(OnVirtualDisplay("1920x1080x24", "sh " + script.string()));
    fs::remove_all(dir);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("laid out for 1920 x 1080 pixels"), std::string::npos) << "fullscreen never came: " << out;
    const Json summary = Json::parse(out.substr(out.rfind('{')));
    EXPECT_EQ(summary["width"], 1280) << out;
    EXPECT_EQ(summary["height"], 720) << out;
}

// Turned upright and back, as a phone's window would be resized: the game
// waits while upright and plays on once turned.
TEST(WindowLayout, TurningUprightHoldsTheGameAndTurningBackResumesIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const fs::path dir = fs::temp_directory_path() / ("pulp-turn-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "turn.sh";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f,
                     "%s --scene RenderDemo --verbose --save-dir %s &\n"
                     "game=$!\n"
                     "window=$(timeout 120 xdotool search --sync --name 'Pulp Street' | head -n 1)\n"
                     "sleep 1; xdotool windowsize \"$window\" 720 1280\n"
                     "sleep 1; xdotool windowsize \"$window\" 1280 720\n"
                     "sleep 1; kill -TERM $game\n"
                     "wait $game\n",
                     PULP_GAME_BINARY, (dir / "save").c_str());
        std::fclose(f);
    }
    const auto [code, out] =
        RunCommand(OnVirtualDisplay("1400x1400x24", "sh " + script.string()));
    fs::remove_all(dir);
    ASSERT_EQ(code, 0) << out;
    const auto upright = out.find("held upright, the game waits");
    const auto turned = out.find("turned, the game goes on");
    ASSERT_NE(upright, std::string::npos) << out;
    ASSERT_NE(turned, std::string::npos) << out;
    EXPECT_LT(upright, turned);
    const Json summary = Json::parse(out.substr(out.rfind('{')));
    EXPECT_EQ(summary["width"], 1280) << out;
    EXPECT_FALSE(summary.contains("portrait")) << out;
    EXPECT_GT(summary["ticks"].get<int>(), 0) << out;
}

TEST(NoDisplay, SaysHowToRunWithoutOneAndExitsFour) {
    const auto [code, out] = RunWithErrors("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " PULP_GAME_BINARY
                                 " --scene RenderDemo --frames 1 --save-dir /tmp/pulp-nodisplay-test");
    EXPECT_EQ(code, 4) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
    EXPECT_NE(out.find("xvfb-run -a"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

}  // namespace
}  // namespace pulp::test
