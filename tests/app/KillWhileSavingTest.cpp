// Headless runs killed at random moments, many of them while they save: the
// saves left behind always load, without a warning, holding the values from
// before the run or those after it, never a mix, garbage or defaults.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/ShortLevel.h"
#include "level/Config.h"
#include "platform/io/Log.h"
#include "platform/io/Preferences.h"

extern char** environ;

namespace pulp::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::string& args) {
    std::vector<std::string> words{PULP_GAME_BINARY};
    for (std::size_t at = 0; at < args.size();) {
        const std::size_t end = std::min(args.find(' ', at), args.size());
        if (end > at) words.push_back(args.substr(at, end - at));
        at = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Names, sizes and times of what the folder holds: it changes as a save begins.
std::string Snapshot(const fs::path& dir) {
    std::string text;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        text += it->path().filename().string() + ":" + std::to_string(it->file_size(ignored)) + ":" +
                std::to_string(fs::last_write_time(it->path(), ignored).time_since_epoch().count()) + ";";
    }
    return text;
}

struct Saved {
    bool any = false;  // a save was ever found
    int oranges = 0;
    int unlocked = 0;
    int playTime = 0;
};

// One save folder, played again and again by runs that are mostly killed.
struct Slot {
    fs::path dir;
    pid_t pid = -1;
    bool killWhenSaving = false;
    Clock::time_point killAt = Clock::time_point::max();
    std::string before;
    bool sawSave = false;
    Saved saved;
    int orangesPerWin = -1;  // the seed plays the same level every time
};

TEST(KillWhileSaving, SavesLoadWithTheOldValuesOrTheNewOnesAfterEveryKill) {
    const fs::path root = fs::temp_directory_path() / ("pulp-kills-" + std::to_string(::getpid()));
    fs::remove_all(root);
    ShortLevelAssets();
    std::mt19937 random(20261230);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    constexpr int kWantedKills = 48;
    int kills = 0;
    int killsWhileSaving = 0;
    int wins = 0;

    std::vector<Slot> slots(4);
    const auto start = [&](Slot& slot) {
        // Half are killed just after a save begins, three in ten at a random
        // moment, and two in ten are left to finish however slow the machine
        // is today, so that some wins always reach the disk.
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        slot.killWhenSaving = kind < 5;
        slot.killAt = kind < 5 || kind >= 8
                          ? Clock::time_point::max()
                          : Clock::now() + std::chrono::microseconds(
                                               std::uniform_int_distribution<int>(0, 1'500'000)(random));
        slot.before = Snapshot(slot.dir);
        slot.sawSave = false;
        slot.pid = Spawn(ShortLevelArgs(slot.dir));
        ASSERT_GT(slot.pid, 0);
    };
    // What the folder holds after a run ended, against what it held before.
    const auto check = [&](Slot& slot, bool killed) {
        LogCapture log;
        ProtectedStore progress(SaveFiles::ProtectedPath(slot.dir));
        PreferenceStore plain(SaveFiles::PlainPath(slot.dir));
        const LoadedFrom from = progress.Load();
        plain.Load();
        EXPECT_EQ(log.WarningCount(), 0) << log.Text();
        Saved now;
        now.any = from != LoadedFrom::Nothing;
        now.oranges = progress.GetInt(std::string(Config::PP_Orange_Count));
        now.unlocked = progress.GetInt(Config::UnlockedLevelKey(0));
        now.playTime = plain.GetInt(std::string(Config::PP_PlayTime));
        if (slot.saved.any) EXPECT_EQ(from, LoadedFrom::File) << "a good copy existed";

        const Saved& old = slot.saved;
        if (now.oranges == old.oranges) {
            // The old values: the unlock without the oranges would be a torn save.
            EXPECT_EQ(now.unlocked, old.unlocked);
            EXPECT_EQ(now.playTime, old.playTime) << "the counter is saved after the progress";
        } else {
            // The new ones: the oranges of one win, with the unlock.
            if (slot.orangesPerWin < 0) slot.orangesPerWin = now.oranges - old.oranges;
            EXPECT_GT(slot.orangesPerWin, 0);
            EXPECT_EQ(now.oranges, old.oranges + slot.orangesPerWin);
            EXPECT_EQ(now.unlocked, kShortLevel + 1);
            EXPECT_TRUE(now.playTime == old.playTime || now.playTime == old.playTime + 1) << now.playTime;
            ++wins;
        }
        if (!killed) EXPECT_EQ(now.playTime, old.playTime + 1) << "a run left alone saves everything";
        slot.saved = now;
    };

    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].dir = root / ("slot" + std::to_string(i));
        start(slots[i]);
    }
    std::size_t running = slots.size();
    while (running > 0) {
        const bool more = Clock::now() < deadline && kills < kWantedKills;
        for (Slot& slot : slots) {
            if (slot.pid < 0) continue;
            if (slot.killWhenSaving && !slot.sawSave && Snapshot(slot.dir) != slot.before) {
                // A save has begun: kill within the next few milliseconds.
                slot.sawSave = true;
                slot.killAt = Clock::now() + std::chrono::microseconds(
                                                 std::uniform_int_distribution<int>(0, 4000)(random));
            }
            if (Clock::now() >= slot.killAt || !more) ::kill(slot.pid, SIGKILL);
            int status = 0;
            if (::waitpid(slot.pid, &status, WNOHANG) != slot.pid) continue;
            slot.pid = -1;
            const bool killed = WIFSIGNALED(status);
            if (killed) {
                ++kills;
                if (slot.sawSave) ++killsWhileSaving;
            } else {
                EXPECT_EQ(WEXITSTATUS(status), 0);
            }
            check(slot, killed);
            if (more && !::testing::Test::HasFailure())
                start(slot);
            else
                --running;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::cout << kills << " kills, " << killsWhileSaving << " of them while saving, " << wins
              << " wins saved\n";
    EXPECT_GT(killsWhileSaving, 0) << "no kill landed in a save: the test proved nothing";
    EXPECT_GT(wins, 0);
    fs::remove_all(root);
}

}  // namespace
}  // namespace pulp::test
