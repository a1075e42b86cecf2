// A long bot run on the game's own content, driven as the headless runner
// drives it: whatever ends (broken scenery and crates, eaten bananas,
// vanished weapons) must leave the scene soon after, so that a level can run
// as long as it likes without the scene growing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/Bot.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "level/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "world/Banana.h"
#include "world/BreakableObj.h"
#include "world/Weapons.h"

namespace pulp::test {
namespace {

class LongRunTest : public ::testing::Test {
protected:
    LongRunTest()
        : folder_(std::filesystem::temp_directory_path() / ("pulp-long-run-" + std::to_string(::getpid()))),
          engine(PULP_ASSETS_DIR, kSeed) {
        std::filesystem::remove_all(folder_);
        saves_ = std::make_unique<SaveData>(folder_);
    }
    ~LongRunTest() override {
        engine.NewScene("done");
        saves_.reset();
        std::filesystem::remove_all(folder_);
    }

    // What has ended and is still in the scene, by object id: a broken
    // breakable, an eaten banana, a vanished weapon. Each is hidden by itself
    // and nothing shows it again.
    std::map<std::uint64_t, std::string> Ended() const {
        std::map<std::uint64_t, std::string> out;
        const Scene& scene = *engine.scene();
        for (const BreakableObj* b : scene.FindComponents<BreakableObj>(true))
            if (!b->object().activeSelf()) out[b->object().id()] = "breakable";
        for (const Banana* b : scene.FindComponents<Banana>(true))
            if (!b->object().activeSelf()) out[b->object().id()] = "banana";
        for (const Weapons* w : scene.FindComponents<Weapons>(true))
            if (!w->object().activeSelf()) out[w->object().id()] = "weapon";
        return out;
    }

    static constexpr std::uint64_t kSeed = 2;  // a minute that breaks plenty of the street
    std::filesystem::path folder_;
    std::unique_ptr<SaveData> saves_;
    Engine engine;
};

TEST_F(LongRunTest, WhatEndsLeavesTheSceneSoTheSceneStaysTheSizeItStarted) {
    // Level 16 drops crates, mostly with bananas, some with weapons, and arms
    // its enemies; on the hardest difficulty a minute of it is all fighting.
    LevelRequest request;
    request.level = 16;
    request.difficulty = 3;
    StartLevel(engine, request);
    auto* manager = engine.scene()->FindComponent<GamePlayManager>(true);
    ASSERT_NE(manager, nullptr);
    Bot bot(kSeed, 1.0f);  // the sharp bot: the most fighting, breaking and eating in the minute
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kFrames = 60 * 60;
    // An ended thing stays for its look (pieces lying and blinking, a
    // sparkle) and while an enemy still walks to a vanished weapon.
    constexpr double kLongestStay = 6.0;

    engine.Frame(kFrame);
    const std::size_t start = engine.scene()->AllObjects().size();
    struct Seen {
        std::string kind;
        double since;
    };
    std::map<std::uint64_t, Seen> ended;
    std::map<std::string, int> removed;
    for (int frame = 1; frame <= kFrames && !manager->_levelCompleted && !manager->_gameOver; ++frame) {
        bot.Drive(engine);
        engine.Frame(kFrame);
        if (frame % 30 != 0) continue;
        const double now = engine.time().time;
        const auto endedNow = Ended();
        for (auto it = ended.begin(); it != ended.end();) {
            if (endedNow.count(it->first)) {
                ++it;
                continue;
            }
            ++removed[it->second.kind];
            it = ended.erase(it);
        }
        for (const auto& [id, kind] : endedNow) {
            const Seen& seen = ended.emplace(id, Seen{kind, now}).first->second;
            ASSERT_LT(now - seen.since, kLongestStay)
                << "a " << kind << " (object " << id << ") ended by " << seen.since << " s and is still in the scene";
        }
    }
    ASSERT_GT(engine.time().time, 55.0) << "the level ended early; the run proves little";
    // What is in play late in the run (a falling crate, pieces still lying,
    // bananas and weapons on the ground) is all that may come on top; the
    // broken scenery of the street is gone, which leaves room for it.
    EXPECT_LE(engine.scene()->AllObjects().size(), start + 40);
    EXPECT_GE(removed["breakable"], 10);
    EXPECT_GE(removed["banana"], 1);
}

}  // namespace
}  // namespace pulp::test
