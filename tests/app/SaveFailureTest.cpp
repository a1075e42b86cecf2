// A run whose saves fail says so: its summary reports what the disk holds and
// it exits 5, instead of printing totals that were never written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/ShortLevel.h"
#include "platform/io/Preferences.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    // Prepares the save folder (an empty, not yet existing path); returns
    // false when the case can't be made here.
    std::function<bool(const fs::path& dir)> prepare;
    int exitCode;
    int totalOranges;  // -1: the oranges the run collected
    int unlockedLevel;
    const char* warnedOnce = nullptr;  // a warning the run gives once, not again for its summary
};

// A good save of 100 oranges as the backup, a folder where the file should be.
bool FolderInPlaceOfTheFileWithAGoodBackup(const fs::path& dir) {
    {
        ProtectedStore store(SaveFiles::ProtectedPath(dir));
        store.SetInt("OC", 100);
        if (!store.Save()) return false;
    }
    fs::rename(SaveFiles::ProtectedPath(dir), dir / "protected.json.bak");
    fs::create_directory(SaveFiles::ProtectedPath(dir));
    return true;
}

TEST(ProgramSaves, ASaveThatFailsIsReportedWithWhatTheDiskHoldsAndExitFive) {
    const Case cases[] = {
        {"AGoodFolder", [](const fs::path&) { return true; }, kExitOk, -1, kShortLevel + 1},
        {"AFolderInPlaceOfTheProtectedFile", FolderInPlaceOfTheFileWithAGoodBackup, kExitSave, 100, 0,
         "using the backup"},
        {"TheSavePathIsAFile",
         [](const fs::path& dir) {
             std::ofstream(dir) << "not a folder";
             return true;
         },
         kExitSave, 0, 0},
        {"AReadOnlyFolder",
         [](const fs::path& dir) {
             if (::geteuid() == 0) return false;  // root writes anyway
             fs::create_directories(dir);
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
             return true;
         },
         kExitSave, 0, 0},
    };
    const fs::path root = fs::temp_directory_path() / ("pulp-save-failures-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);

    // The runs play at the same time: each takes seconds.
    struct Run {
        const Case* c;
        FILE* pipe = nullptr;
    };
    std::vector<Run> runs;
    for (const Case& c : cases) {
        const fs::path dir = root / c.name;
        if (!c.prepare(dir)) continue;
        const std::string command = std::string(PULP_GAME_BINARY) + " " + ShortLevelArgs(dir) + " 2>&1";
        runs.push_back({&c, popen(command.c_str(), "r")});
        ASSERT_NE(runs.back().pipe, nullptr);
    }
    for (Run& run : runs) {
        SCOPED_TRACE(run.c->name);
        std::string out;
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, run.pipe)) out.append(buffer, n);
        const int status = pclose(run.pipe);
        EXPECT_EQ(WEXITSTATUS(status), run.c->exitCode) << out;
        if (run.c->warnedOnce) {
            const std::size_t first = out.find(run.c->warnedOnce);
            EXPECT_NE(first, std::string::npos) << out;
            EXPECT_EQ(out.find(run.c->warnedOnce, first + 1), std::string::npos) << out;
        }
        const Json summary = LastLineJson(out);
        ASSERT_TRUE(summary.is_object()) << out;
        EXPECT_EQ(summary.value("result", ""), "completed") << out;
        const int total = run.c->totalOranges < 0 ? summary.value("oranges_collected", -1) : run.c->totalOranges;
        EXPECT_GT(summary.value("oranges_collected", 0), 0) << out;
        EXPECT_EQ(summary.value("total_oranges", -1), total) << out;
        EXPECT_EQ(summary.value("unlocked_level", -1), run.c->unlockedLevel) << out;
        if (run.c->exitCode == kExitOk) {
            EXPECT_FALSE(summary.contains("saves_failed")) << out;
            EXPECT_FALSE(summary.contains("save_error")) << out;
        } else {
            EXPECT_EQ(summary.value("saves_failed", false), true) << out;
            EXPECT_NE(summary.value("save_error", "").find("was not saved"), std::string::npos) << out;
        }
    }
    for (const Case& c : cases) {
        std::error_code ignored;
        if (fs::is_directory(root / c.name))
            fs::permissions(root / c.name, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace pulp::test
