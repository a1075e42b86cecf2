// The game on a file service of its own: content and saves held in memory,
// with nothing read from or written to the disk behind the service's back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MemoryFileSystem.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "app/ScenarioRunner.h"
#include "level/DataFunctions.h"
#include "platform/core/Resources.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;

// This folder must not exist on the real disk. Each test ends by asking std::filesystem directly,
// past the service, whether it has appeared there, which would give away a write that went around
// the service.
const fs::path kMemoryRoot = "/pulp-in-memory";

std::string RunScenario(const Options& options) {
    std::ostringstream out;
    EXPECT_EQ(ScenarioRunner(options).Run(out), 0) << out.str();
    return out.str();
}

TEST(GameOnAFileService, AScenarioFromMemoryPlaysAsItDoesFromTheDisk) {
    Options fromDisk;
    fromDisk.scenario = PULP_TEST_DATA "/../scenarios/combo.json";
    fromDisk.assetsDir = PULP_ASSETS_DIR;
    // This run has to come before UseFiles puts the memory service in place. The second run must
    // match its output to the letter, and the probe check keeps two outputs without any probe from
    // passing as equal.
    const std::string expected = RunScenario(fromDisk);
    ASSERT_NE(expected.find("\"probe\""), std::string::npos) << expected;

    MemoryFileSystem memory;
    UseFiles use(memory);
    memory.CopyFromDisk(PULP_ASSETS_DIR, kMemoryRoot / "assets");
    // The scenario is read with a plain ifstream, straight from the disk, and stored under the
    // path that the options below name.
    memory.Add(kMemoryRoot / "combo.json", [] {
        std::ostringstream text;
        text << std::ifstream(PULP_TEST_DATA "/../scenarios/combo.json").rdbuf();
        return text.str();
    }());
    Options fromMemory;
    fromMemory.scenario = (kMemoryRoot / "combo.json").string();
    fromMemory.assetsDir = (kMemoryRoot / "assets").string();
    EXPECT_EQ(RunScenario(fromMemory), expected);
    EXPECT_FALSE(fs::exists(kMemoryRoot));
}

TEST(GameOnAFileService, SavedDataGoesToTheServiceAndComesBack) {
    MemoryFileSystem memory;
    UseFiles use(memory);
    const fs::path folder = kMemoryRoot / "saves" / "pulpstreet";
    {
        // The block ends the first SaveData before `again` is made on the same folder, so the
        // values read at the end have to come back from the stored files.
        SaveData saves(folder);
        DataFunctions::SaveData("OC", 250);
        DataFunctions::SavePlainData("GIFT", 1);
    }
    EXPECT_TRUE(memory.IsFolder(folder));
    for (const fs::path& file :
         {SaveFiles::PlainPath(folder), SaveFiles::ProtectedPath(folder), SaveFiles::InstallKeyPath(folder)})
        EXPECT_TRUE(memory.IsFile(file)) << file;
    SaveData again(folder);
    EXPECT_EQ(DataFunctions::GetIntData("OC"), 250);
    EXPECT_EQ(DataFunctions::GetPlainIntData("GIFT"), 1);
    EXPECT_FALSE(fs::exists(kMemoryRoot));
}

// The listing goes by file name, so "{}" is enough content. Notes.json has no level number and
// Level3.txt has the wrong ending, which leaves 1, 2 and 4 and makes level 3 a missing one. An
// empty string means there is no problem.
TEST(GameOnAFileService, TheLevelsThereAreTheDesignsTheServiceHolds) {
    MemoryFileSystem memory;
    UseFiles use(memory);
    for (const char* file : {"Levels/Level1.json", "Levels/Level2.json", "Levels/Level4.json", "Levels/Notes.json",
                             "Levels/Level3.txt"})
        memory.Add(kMemoryRoot / "assets" / file, "{}");
    EXPECT_EQ(AvailableLevels(Resources(kMemoryRoot / "assets")), (std::vector<int>{1, 2, 4}));
    Options options;
    options.assetsDir = (kMemoryRoot / "assets").string();
    options.level = 3;
    EXPECT_EQ(MissingLevelProblem(options), "level 3 does not exist; levels 1, 2 and 4 are there");
    options.level = 4;
    EXPECT_EQ(MissingLevelProblem(options), "");
    EXPECT_FALSE(fs::exists(kMemoryRoot));
}

TEST(GameOnAFileService, TheScenesThereAreTheSceneFilesTheServiceHolds) {
    MemoryFileSystem memory;
    UseFiles use(memory);
    for (const char* file : {"scenes/Level.json", "scenes/Menu.json", "scenes/Notes.txt", "scenes/old/Splash.json",
                             "Levels/Level1.json"})
        memory.Add(kMemoryRoot / "assets" / file, "{}");
    const Resources resources(kMemoryRoot / "assets");
    EXPECT_EQ(AvailableScenes(resources), (std::vector<std::string>{"Level", "Menu"}));
    EXPECT_EQ(MissingSceneProblem(resources, "Splash"),
              "scene \"Splash\" does not exist (no scenes/Splash.json among the content); the scenes are Level and Menu");
    EXPECT_EQ(MissingSceneProblem(resources, "Menu"), "");
    // A content folder with nothing in it gives an empty list and a wording of its own instead of
    // a failure.
    EXPECT_EQ(MissingSceneProblem(Resources(kMemoryRoot / "nothing"), "Menu"),
              "scene \"Menu\" does not exist (no scenes/Menu.json among the content); there are no scenes");
    EXPECT_FALSE(fs::exists(kMemoryRoot));
}

}  // namespace
}  // namespace pulp::test
