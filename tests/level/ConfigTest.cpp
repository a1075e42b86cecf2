/*
 * Pins the exact key strings, name lists and tuning numbers of Config, then exercises
 * DataFunctions over real store files. The Config half compares against literals, so an accidental
 * edit to a constant or to the way a key is composed shows up here. In the other half a fixture
 * gives each test its own folder, creates a protected and a plain store on it and binds both to
 * DataFunctions, which reaches them through raw pointers shared by the whole process. Restart
 * replaces both stores with newly loaded ones, so what a test reads afterwards has been through
 * the files.
 */
#include "level/Config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/DataFunctions.h"
#include "level/GlobalVariables.h"
#include "platform/io/Log.h"
#include "platform/io/Preferences.h"

namespace {

namespace fs = std::filesystem;

// Saved values are looked up by these strings, so changing one would leave what players already
// saved under the old key unread. The odd spellings, such as CURRENT_SELECTD_STAGE, are part of
// the keys and have to stay.
TEST(Config, SavedDataKeys) {
    const std::pair<std::string_view, std::string_view> keys[] = {
        {Config::PP_Orange_Count, "OC"},
        {Config::PP_CityLevel_Index, "CityLVL"},
        {Config::PP_SelectedCharacter_ID, "SelectedCHid"},
        {Config::PP_Character, "CH"},
        {Config::PP_CharacterHealthUpgradeCount, ".ChHUC"},
        {Config::PP_CharacterPunchPowerUpgradeCount, ".ChPPUC"},
        {Config::PP_CharacterKickPowerUpgradeCount, ".ChKPUC"},
        {Config::PP_CharacterWeaponTecniqueUpgradeCount, ".ChWTUC"},
        {Config::PP_Music, "Mu"},
        {Config::PP_Sound, "So"},
        {Config::PP_DynmJoy, "Dj"},
        {Config::PP_Haptic, "Ha"},
        {Config::PP_Diffuculty, "DIFF"},
        {Config::PP_GiveOneTime, "GiveOneTime"},
        {Config::PP_PlayTime, "PlayTime"},
        {Config::PP_CurrentSelectedStage, "CURRENT_SELECTD_STAGE"},
    };
    for (const auto& [actual, expected] : keys) EXPECT_EQ(actual, expected);
}

TEST(Config, NameLists) {
    using List = std::vector<std::string_view>;
    // Copying into a vector lets one comparison cover length, order and content, so an entry
    // added, dropped or moved fails the test.
    auto list = [](const auto& array) { return List(array.begin(), array.end()); };
    EXPECT_EQ(list(Config::Diffuculties), (List{"Easy", "Normal", "Hard", "Insane"}));
    // Runs parallel to the difficulty names by index: Hard is 2, and so is "h", which gives the
    // key CityLVLh. Easy's prefix is empty, which leaves its key as plain CityLVL.
    EXPECT_EQ(list(Config::LevelDiffucultyPrefix), (List{"", "n", "h", "i"}));
    EXPECT_EQ(list(Config::MaleNames), (List{"Anthony", "Brian", "Chris", "Daniel", "David", "George", "James",
                                             "Jeff", "John", "Mark", "Robert", "Steven", "Thomas"}));
    EXPECT_EQ(list(Config::FemaleNames),
              (List{"Ashley", "Britany", "Christian", "Daniela", "Angel", "Giselle", "Jennifer", "Sarah", "Sandra",
                    "Mery", "Rose", "Summer", "Tiffany"}));
    // The position is the weapon number and the name becomes the end of the template path, so 6
    // gives items/6Knife. The first entry holds the place of number 0, for which the path is
    // empty.
    EXPECT_EQ(list(Config::WeaponNames),
              (List{"0", "1BaseBallBat", "2Wrench", "3Crowbar", "4Hammer", "5Mallet", "6Knife", "7Gun"}));
    // Also indexed by difficulty, so reordering it without the names would give a difficulty
    // another one's multiplier.
    EXPECT_EQ(std::vector<float>(Config::DiffucultyMultiplayers.begin(), Config::DiffucultyMultiplayers.end()),
              (std::vector<float>{1.0f, 1.5f, 2.0f, 3.0f}));
}

TEST(Config, NumericConstants) {
    EXPECT_EQ(Config::CityTotalLevel, 24);
    EXPECT_EQ(Config::MaximumSpawnOrangeCount, 5);
    EXPECT_EQ(Config::MaximumUpgradeCount, 5);
    // Both sides are float, so a value such as 0.05f rounds the same way on each and exact
    // comparison holds. Writing the expected side as a double would break that.
    const std::pair<float, float> floats[] = {
        {Config::EnemyPower, 2.0f},
        {Config::EnemyWeaponTeqnique, 0.25f},
        {Config::EnemyLevelHealth, 90.0f},
        {Config::BossPower, 3.0f},
        {Config::BossWeaponTeqnique, 0.5f},
        {Config::BossHealth, 25.0f},
        {Config::SPBossPower, 6.0f},
        {Config::SPBossWeaponTeqnique, 1.0f},
        {Config::SPBossHealth, 70.0f},
        {Config::ArcadeLevelFixedEnemyHealth, 2.0f},
        {Config::DropCrateDamage, 0.5f},
        {Config::LevelValuesMultiplyer, 0.05f},
        {Config::LevelOrangeCount, 20.0f},
        {Config::MaximumPlayerHealth, 72.5f},
        {Config::MaximumPlayerWeaponTecnique, 5.0f},
        {Config::MaximumPlayerPunchPower, 24.0f},
        {Config::MaximumPlayerKickPower, 24.0f},
        {Config::FORCE_MULTIPLYER, 13000.0f},
    };
    // The row number is printed because a failing pair of floats doesn't say which constant it
    // came from.
    for (std::size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(floats[i].first, floats[i].second) << "row " << i;
}

// The number goes after the unlock prefix but before an upgrade suffix: character 7 has CH7 and
// 7.ChHUC. Two-digit numbers are written in full, as in CH12. Weapon numbers outside 1 to 7 give
// an empty path and are not pulled to the nearest weapon.
TEST(Config, ComposedKeys) {
    const std::pair<std::string, std::string> keys[] = {
        {Config::UnlockedLevelKey(0), "CityLVL"},
        {Config::UnlockedLevelKey(1), "CityLVLn"},
        {Config::UnlockedLevelKey(2), "CityLVLh"},
        {Config::UnlockedLevelKey(3), "CityLVLi"},
        {Config::CharacterUnlockKey(7), "CH7"},
        {Config::CharacterUnlockKey(0), "CH0"},
        {Config::CharacterUnlockKey(12), "CH12"},
        {Config::HealthUpgradeKey(7), "7.ChHUC"},
        {Config::PunchUpgradeKey(7), "7.ChPPUC"},
        {Config::KickUpgradeKey(7), "7.ChKPUC"},
        {Config::WeaponTechniqueUpgradeKey(7), "7.ChWTUC"},
        {Config::HealthUpgradeKey(15), "15.ChHUC"},
        {Config::StageLockKey("Downtown"), "DowntownIsLocked"},
        {Config::WeaponTemplatePath(1), "items/1BaseBallBat"},
        {Config::WeaponTemplatePath(6), "items/6Knife"},
        {Config::WeaponTemplatePath(7), "items/7Gun"},
        {Config::WeaponTemplatePath(0), ""},
        {Config::WeaponTemplatePath(8), ""},
        {Config::WeaponTemplatePath(-1), ""},
    };
    for (const auto& [actual, expected] : keys) EXPECT_EQ(actual, expected);
}

// The valid range is 0 to 3. Below it the answer is Easy's, so -3 gives 1.0; above it the answer
// is Insane's, so 9 gives the key ending in "i".
TEST(Config, DifficultyOutOfRangeIsPulledIntoRange) {
    EXPECT_EQ(Config::UnlockedLevelKey(-1), "CityLVL");
    EXPECT_EQ(Config::UnlockedLevelKey(9), "CityLVLi");
    EXPECT_EQ(Config::DifficultyName(2), "Hard");
    EXPECT_EQ(Config::DifficultyName(4), "Insane");
    EXPECT_EQ(Config::DifficultyMultiplier(1), 1.5f);
    EXPECT_EQ(Config::DifficultyMultiplier(-3), 1.0f);
}

// These are globals of the process, so this holds only while no test that runs earlier in the same
// process changes them.
TEST(GlobalVariables, StartEmpty) {
    EXPECT_TRUE(GlobalVariables::_player.empty());
    EXPECT_EQ(GlobalVariables::_level, 0);
}

// DataFunctions on real stores in a temporary save folder.
class SavedData : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter
        // separates tests within one process: the second fixture in process 4242 gets
        // pulp-config-4242-1.
        folder_ = fs::temp_directory_path() /
                  ("pulp-config-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears what an earlier run with the same process id may have left. The folder is
        // deliberately not created again, since the fresh install test checks that reading leaves
        // it absent.
        fs::remove_all(folder_);
        Restart();
    }
    void TearDown() override {
        // Unbinding comes before the stores are destroyed, or DataFunctions would keep pointers to
        // freed objects into the next test.
        DataFunctions::Bind(nullptr);
        DataFunctions::BindPlain(nullptr);
        protected_.reset();
        plain_.reset();
        fs::remove_all(folder_);
    }

    // A new process on the same device: fresh store objects on the same folder.
    void Restart() {
        // Assigning destroys the previous store while DataFunctions may still point to it, so
        // nothing may go through DataFunctions until the Bind calls below.
        protected_ = std::make_unique<pulp::ProtectedStore>(pulp::SaveFiles::ProtectedPath(folder_));
        plain_ = std::make_unique<pulp::PreferenceStore>(pulp::SaveFiles::PlainPath(folder_));
        protected_->Load();
        plain_->Load();
        DataFunctions::Bind(protected_.get());
        DataFunctions::BindPlain(plain_.get());
    }

    fs::path folder_;
    std::unique_ptr<pulp::ProtectedStore> protected_;
    std::unique_ptr<pulp::PreferenceStore> plain_;
};

TEST_F(SavedData, AFreshInstallReadsZeroEverywhere) {
    const std::string protectedKeys[] = {
        std::string(Config::PP_Orange_Count), std::string(Config::PP_Diffuculty),
        std::string(Config::PP_SelectedCharacter_ID), std::string(Config::PP_Music),
        std::string(Config::PP_Sound), std::string(Config::PP_DynmJoy),
        std::string(Config::PP_Haptic), Config::UnlockedLevelKey(0),
        Config::UnlockedLevelKey(3), Config::CharacterUnlockKey(1),
        Config::HealthUpgradeKey(1), Config::WeaponTechniqueUpgradeKey(1),
    };
    for (const auto& key : protectedKeys) {
        EXPECT_FALSE(DataFunctions::HasData(key)) << key;
        EXPECT_EQ(DataFunctions::GetIntData(key), 0) << key;
        EXPECT_EQ(DataFunctions::GetFloatData(key), 0.0f) << key;
    }
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_GiveOneTime), 0);
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_PlayTime), 0);
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_CurrentSelectedStage), 0);
    // With nothing saved the caller's default comes back, so a stage counts as locked (1) until a
    // value is written for it.
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::StageLockKey("Downtown"), Config::StageLockedByDefault), 1);
    EXPECT_FALSE(fs::exists(folder_)) << "reading must not create anything";
}

TEST_F(SavedData, WritesPersistAcrossARestart) {
    DataFunctions::SaveData(Config::PP_Orange_Count, 500);
    DataFunctions::SaveData(Config::HealthUpgradeKey(7), 3);
    DataFunctions::SaveData("ratio", 0.75f);
    DataFunctions::SavePlainData(Config::PP_PlayTime, 1);
    Restart();
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 500);
    EXPECT_EQ(DataFunctions::GetIntData(Config::HealthUpgradeKey(7)), 3);
    EXPECT_EQ(DataFunctions::GetFloatData("ratio"), 0.75f);
    EXPECT_EQ(DataFunctions::GetIntData("ratio"), 0) << "a float key is not an int key";
    EXPECT_TRUE(DataFunctions::HasData(Config::PP_Orange_Count));
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_PlayTime), 1);

    DataFunctions::DeleteAll();
    // Restarting here proves that the deletion reached the file and not just the store in memory.
    Restart();
    EXPECT_FALSE(DataFunctions::HasData(Config::PP_Orange_Count));
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_PlayTime), 1) << "DeleteAll is for the protected store";
}

TEST_F(SavedData, ABatchHoldsItsWritesUntilTheOutermostOneEndsWhileSingleWritesGoStraightToDisk) {
    // Opens a second store on the same file instead of asking the bound one, so it sees what has
    // been saved and not what is still held in memory.
    const auto onDisk = [this](const std::string& key) {
        pulp::ProtectedStore store(pulp::SaveFiles::ProtectedPath(folder_));
        store.Load();
        return store.GetInt(key);
    };
    DataFunctions::SaveData(Config::PP_Orange_Count, 10);
    EXPECT_EQ(onDisk("OC"), 10) << "a single write is on disk at once";
    {
        DataFunctions::Batch outer;
        DataFunctions::SaveData(Config::PP_Orange_Count, 40);
        {
            DataFunctions::Batch inner;
            DataFunctions::SaveData(Config::UnlockedLevelKey(0), 3);
            DataFunctions::SavePlainData(Config::PP_PlayTime, 1);
        }
        EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 40) << "reads see the batch";
        EXPECT_EQ(onDisk("OC"), 10) << "an inner batch ending saves nothing";
        // Nothing has written the plain store yet in this test, so the mere existence of its file
        // would mean the batch had let a write through.
        EXPECT_FALSE(fs::exists(pulp::SaveFiles::PlainPath(folder_)));
    }
    EXPECT_EQ(onDisk("OC"), 40);
    EXPECT_EQ(onDisk(Config::UnlockedLevelKey(0)), 3);
    Restart();
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_PlayTime), 1);
    DataFunctions::SaveData(Config::PP_Orange_Count, 41);
    EXPECT_EQ(onDisk("OC"), 41) << "writes go straight through again after a batch";
}

TEST_F(SavedData, UnlockedLevelsAreKeptPerDifficulty) {
    DataFunctions::SaveData(Config::UnlockedLevelKey(2), 6);
    // Saves 24 + 1 = 25, one past the last city level, which must come back uncapped. The reads
    // below spell the keys out, so they also show that the two untouched difficulties stay at 0.
    DataFunctions::SaveData(Config::UnlockedLevelKey(0), Config::CityTotalLevel + 1);
    Restart();
    EXPECT_EQ(DataFunctions::GetIntData("CityLVL"), 25);
    EXPECT_EQ(DataFunctions::GetIntData("CityLVLn"), 0);
    EXPECT_EQ(DataFunctions::GetIntData("CityLVLh"), 6);
    EXPECT_EQ(DataFunctions::GetIntData("CityLVLi"), 0);
}

TEST_F(SavedData, ProgressIsProtectedAndPresentationIsPlain) {
    DataFunctions::SaveData(Config::PP_Orange_Count, 500);
    DataFunctions::SavePlainData(Config::PP_CurrentSelectedStage, 2);
    // Asks the stores directly, because reading through DataFunctions wouldn't show which of the
    // two holds the key.
    EXPECT_TRUE(protected_->HasKey("OC"));
    EXPECT_FALSE(plain_->HasKey("OC"));
    EXPECT_TRUE(plain_->HasKey("CURRENT_SELECTD_STAGE"));
    EXPECT_FALSE(protected_->HasKey("CURRENT_SELECTD_STAGE"));
}

TEST_F(SavedData, WithNothingBoundReadsAreZeroAndWritesAreDroppedWithOneWarning) {
    DataFunctions::Bind(nullptr);
    DataFunctions::BindPlain(nullptr);
    pulp::LogCapture log;
    // Three dropped calls on the protected side, DeleteAll among them, share one warning. The
    // plain side keeps its own, so its two dropped writes bring the total to 2.
    DataFunctions::SaveData(Config::PP_Orange_Count, 500);
    DataFunctions::SaveData(Config::PP_Orange_Count, 1.0f);
    DataFunctions::DeleteAll();
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    DataFunctions::SavePlainData(Config::PP_PlayTime, 3);
    DataFunctions::SavePlainData(Config::PP_PlayTime, 4);
    EXPECT_EQ(log.WarningCount(), 2) << log.Text();
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 0);
    EXPECT_EQ(DataFunctions::GetFloatData(Config::PP_Orange_Count), 0.0f);
    EXPECT_FALSE(DataFunctions::HasData(Config::PP_Orange_Count));
    // With no store bound the caller's default is still honoured, so this gives 9 where the reads
    // without a default give 0.
    EXPECT_EQ(DataFunctions::GetPlainIntData(Config::PP_PlayTime, 9), 9);
    EXPECT_FALSE(DataFunctions::HasPlainData(Config::PP_PlayTime));
    EXPECT_EQ(DataFunctions::Bound(), nullptr);
    EXPECT_EQ(DataFunctions::Plain(), nullptr);

    // Binding again re-arms the warning for the next time it is lost.
    DataFunctions::Bind(protected_.get());
    DataFunctions::SaveData(Config::PP_Orange_Count, 5);
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 5);
    DataFunctions::Bind(nullptr);
    DataFunctions::SaveData(Config::PP_Orange_Count, 6);
    EXPECT_EQ(log.WarningCount(), 3) << log.Text();
}

}  // namespace
