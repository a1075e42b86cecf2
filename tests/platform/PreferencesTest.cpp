/*
 * Exercises the save stores against real files: what a restart reads back, what happens when a
 * file, its backup or the signing key is damaged, and what a save may overwrite. A fixture gives
 * each of these tests a folder of its own. Most of them save through one store, change the files
 * behind its back, then open a new store on the same path, so that results come from disk and not
 * from memory. LoadedFrom tells which source won, and LogCapture counts the warnings, since one
 * problem should give one warning. Tables of named damages drive the parameterised suites. The
 * last tests need no files and cover the default folder and the in-memory protected values.
 */
#include "platform/io/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/Log.h"
#include "platform/io/ProtectedValue.h"

namespace pulp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps the bytes exact for before-and-after comparisons. A file that does not exist
// gives an empty string, the same as an empty file, so tests that care about the difference also
// ask fs::exists.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Overwrites the file in place and does not create parent folders, so a test writing before the
// first save has to create the folder itself.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Rewrites a save file through a function, the way someone with a text editor would.
void Edit(const fs::path& path, const std::function<void(json&)>& change) {
    // parse throws on malformed text, so Edit only suits a file that is still valid JSON. Damage
    // that breaks the syntax goes through WriteText instead.
    json doc = json::parse(ReadText(path));
    change(doc);
    WriteText(path, doc.dump(2));
}

// Gives each test a path that no other test uses and removes it afterwards. The folder itself is
// not created here, because several tests check what a store does when nothing exists yet.
class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates tests within one process, and the process id separates test
        // programs running at the same time.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised test names contain '/', which would make nested folders.
        std::string name = "pulp-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                           info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        folder_ = fs::temp_directory_path() / name;
        // Process ids get reused, so an earlier run that died before TearDown may have left a
        // folder with this name.
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Plain() const { return SaveFiles::PlainPath(folder_); }
    fs::path Protected() const { return SaveFiles::ProtectedPath(folder_); }
    fs::path Key() const { return SaveFiles::InstallKeyPath(folder_); }
    // The suffix is added to the whole file name and replaces nothing: a.json becomes a.json.bak.
    // Taking Tmp of Bak therefore gives a.json.bak.tmp.
    static fs::path Bak(const fs::path& file) { return fs::path(file.string() + ".bak"); }
    static fs::path Tmp(const fs::path& file) { return fs::path(file.string() + ".tmp"); }

    // Two saves, so that the backup holds the first state and the file the second.
    template <class Store>
    void SaveTwoGenerations(const fs::path& file) {
        // The first save finds no file to keep, so it makes no backup. The second moves the state
        // with OC 100 and "first" into the backup and leaves 200 and "second" in the file, so
        // either value tells which file was read.
        Store store(file);
        store.Load();
        store.SetInt("OC", 100);
        store.SetString("name", "first");
        // A failed ASSERT only leaves this helper, not the test that called it.
        ASSERT_TRUE(store.Save());
        store.SetInt("OC", 200);
        store.SetString("name", "second");
        ASSERT_TRUE(store.Save());
    }

    fs::path folder_;
};

// ------------------------------------------------------------- plain store

TEST_F(SaveFolder, ValuesSurviveARestartWithTheirTypes) {
    {
        PreferenceStore store(Plain());
        // Nothing means that neither a file nor a backup was there, which is the normal first
        // start and differs from Defaults.
        EXPECT_EQ(store.Load(), LoadedFrom::Nothing);
        store.SetInt("count", -42);
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("volume", 0.1f);
        store.SetFloat("negzero", -0.0f);
        store.SetString("name", "Zoë \"the\" fist");
        store.SetString("empty", "");
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    PreferenceStore again(Plain());
    EXPECT_EQ(again.Load(), LoadedFrom::File);
    EXPECT_EQ(again.GetInt("count"), -42);
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that it survived. The default of
    // 1.0f has a clear sign bit, so a lost key would fail here too.
    EXPECT_TRUE(std::signbit(again.GetFloat("negzero", 1.0f)));
    EXPECT_EQ(again.GetString("name"), "Zoë \"the\" fist");
    EXPECT_TRUE(again.HasKey("empty"));
    // A stored empty string is a value and must win over the default.
    EXPECT_EQ(again.GetString("empty", "default"), "");

    // A value keeps its type: the other getters see the default.
    EXPECT_EQ(again.GetFloat("count", 7.5f), 7.5f);
    EXPECT_EQ(again.GetString("count", "x"), "x");
    EXPECT_EQ(again.GetInt("volume", 3), 3);
    EXPECT_EQ(again.GetInt("name", 4), 4);
}

TEST_F(SaveFolder, MissingKeysGiveTheDefaults) {
    PreferenceStore store(Plain());
    store.Load();
    store.SetInt("present", 1);
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", 1), 1);
    EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("absent", "d"), "d");
}

TEST_F(SaveFolder, NothingIsWrittenUntilSaveAndDeletesPersist) {
    PreferenceStore store(Plain());
    store.Load();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    EXPECT_FALSE(fs::exists(folder_)) << "Set must not touch the disk";
    ASSERT_TRUE(store.Save());

    store.DeleteKey("a");
    ASSERT_TRUE(store.Save());
    // A second store on the same path sees only what reached the disk, which is what proves that
    // the delete was saved.
    PreferenceStore afterDelete(Plain());
    afterDelete.Load();
    EXPECT_FALSE(afterDelete.HasKey("a"));
    EXPECT_EQ(afterDelete.GetInt("b"), 2);

    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    PreferenceStore afterDeleteAll(Plain());
    // Saving an emptied store still writes a valid file with no values, so this is File and not
    // Nothing.
    EXPECT_EQ(afterDeleteAll.Load(), LoadedFrom::File);
    EXPECT_FALSE(afterDeleteAll.HasKey("b"));
    EXPECT_FALSE(afterDeleteAll.HasKey("c"));
}

TEST_F(SaveFolder, DirtyOnlyWhenSomethingChanged) {
    PreferenceStore store(Plain());
    store.Load();
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // Setting the value already held, with the same type, must not mark the store as changed.
    store.SetInt("a", 1);
    EXPECT_FALSE(store.IsDirty());
    store.SetFloat("a", 1.0f);  // same number, other type: a change
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    // Deleting a key that does not exist changes nothing, so there is nothing to save.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(SaveFolder, ValuesTheFileCannotHoldAreRefused) {
    LogCapture log;
    PreferenceStore store(Plain());
    store.Load();
    // JSON has no notation for NaN or infinity. Strings and key names must be valid UTF-8: the
    // byte ff never occurs in it, and c3 on its own starts a character that is not finished.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetString("bytes", std::string("\xff\xfe", 2));
    store.SetInt(std::string("\xc3", 1), 1);
    // One warning for each refused call: two floats, one string value and one key name.
    EXPECT_EQ(log.WarningCount(), 4);
    EXPECT_FALSE(store.HasKey("nan"));
    EXPECT_FALSE(store.HasKey("inf"));
    EXPECT_FALSE(store.HasKey("bytes"));
    store.SetInt("ok", 1);
    ASSERT_TRUE(store.Save());
    PreferenceStore again(Plain());
    // The refused values must not have spoiled the file for the one that was accepted.
    EXPECT_EQ(again.Load(), LoadedFrom::File);
    EXPECT_EQ(again.GetInt("ok"), 1);
}

TEST_F(SaveFolder, SaveLeavesNoTemporaryFileAndIgnoresAStaleOne) {
    fs::create_directories(folder_);
    WriteText(Tmp(Plain()), "{\"half written");  // left behind by a crash mid-save
    PreferenceStore store(Plain());
    // A leftover temporary file does not count as a save, so the store still sees a first start.
    EXPECT_EQ(store.Load(), LoadedFrom::Nothing);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // The second save is needed to make a backup; with only one, the check for a leftover
    // temporary file of the backup would prove nothing.
    store.SetInt("a", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(Tmp(Plain())));
    EXPECT_FALSE(fs::exists(Tmp(Bak(Plain()))));
    EXPECT_TRUE(fs::exists(Bak(Plain())));
    EXPECT_TRUE(json::accept(ReadText(Plain())));
}

TEST_F(SaveFolder, BackupHoldsThePreviousGoodFile) {
    SaveTwoGenerations<PreferenceStore>(Plain());
    // A backup is a complete save file in its own right, so a store can be opened directly on its
    // path.
    PreferenceStore backup(Bak(Plain()));
    EXPECT_EQ(backup.Load(), LoadedFrom::File);
    EXPECT_EQ(backup.GetInt("OC"), 100);
    PreferenceStore current(Plain());
    current.Load();
    EXPECT_EQ(current.GetInt("OC"), 200);
}

TEST_F(SaveFolder, SaveFailureReturnsFalseWithAWarning) {
    // A file where the folder should be: create_directories can't succeed.
    fs::create_directories(folder_);
    WriteText(folder_ / "blocker", "x");
    PreferenceStore store(folder_ / "blocker" / "prefs.json");
    store.Load();
    store.SetInt("a", 1);
    // Created after Load, so the count below covers the failing save alone.
    LogCapture log;
    // Starts as true so that a Save that throws before returning cannot pass the check for false.
    bool saved = true;
    EXPECT_NO_THROW(saved = store.Save());
    EXPECT_FALSE(saved);
    EXPECT_EQ(log.WarningCount(), 1);
    EXPECT_TRUE(log.Contains("prefs.json"));
    EXPECT_TRUE(store.IsDirty()) << "the change is still waiting to be saved";
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.FailedSaves(), 1);
    EXPECT_NE(store.LastSaveError().find("prefs.json"), std::string::npos) << store.LastSaveError();
}

// A damaged file, of every kind we can think of.
struct Damage {
    // Becomes part of the generated test name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique in its table.
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// GoogleTest finds this overload by argument lookup and uses it in failure messages; without it
// the struct would be shown as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// One bad entry is enough to reject the whole file, even when the rest can be read. IntOutOfRange,
// for example, stores 1 << 40, which is 1099511627776 and far above the int maximum of 2147483647,
// and the tests then expect "name" to come from the backup as well.
const Damage kDamages[] = {
    {"Truncated",
     [](const fs::path& p) {
         // Half of the text has lost its closing braces, so it can no longer be parsed.
         const std::string text = ReadText(p);
         WriteText(p, text.substr(0, text.size() / 2));
     }},
    {"Empty", [](const fs::path& p) { WriteText(p, ""); }},
    {"Garbage", [](const fs::path& p) { WriteText(p, std::string("\0\x13garbage\xff", 11)); }},
    {"TopLevelArray", [](const fs::path& p) { WriteText(p, "[1, 2, 3]"); }},
    {"ValuesNotAnObject", [](const fs::path& p) { Edit(p, [](json& d) { d["values"] = "OC=5"; }); }},
    {"NoVersion", [](const fs::path& p) { Edit(p, [](json& d) { d.erase("version"); }); }},
    {"FutureVersion", [](const fs::path& p) { Edit(p, [](json& d) { d["version"] = 99; }); }},
    {"IntHoldsText", [](const fs::path& p) { Edit(p, [](json& d) { d["values"]["OC"]["value"] = "lots"; }); }},
    {"IntHoldsFraction", [](const fs::path& p) { Edit(p, [](json& d) { d["values"]["OC"]["value"] = 1.5; }); }},
    {"IntOutOfRange", [](const fs::path& p) { Edit(p, [](json& d) { d["values"]["OC"]["value"] = 1LL << 40; }); }},
    {"UnknownType", [](const fs::path& p) { Edit(p, [](json& d) { d["values"]["OC"]["type"] = "bigint"; }); }},
    {"EntryNotAnObject", [](const fs::path& p) { Edit(p, [](json& d) { d["values"]["OC"] = 5; }); }},
    {"StringHoldsNumber", [](const fs::path& p) { Edit(p, [](json& d) { d["values"]["name"]["value"] = 3; }); }},
    // nlohmann reports these as out of range rather than as syntax errors.
    {"WholeFileBeyondADouble", [](const fs::path& p) { WriteText(p, "1e999"); }},
    {"ValueBeyondADouble",
     [](const fs::path& p) {
         // The first int of the file ("OC") becomes a number no double holds.
         std::string text = ReadText(p);
         // The text searched for is 9 characters long, so adding 9 lands on the first digit of the
         // number. This depends on the file being written with a space after the colon.
         const std::size_t at = text.find("\"value\": ") + 9;
         // When nothing is found, find returns npos, and npos + 9 wraps round to 8. Comparing with
         // the same wrapped sum catches that, and a real match can't give less than 9.
         ASSERT_NE(at, std::string::npos + 9) << text;
         // Replaces the whole run of digits, so 200 becomes 1e999 while the text around it stays
         // as it was.
         text.replace(at, text.find_first_not_of("0123456789", at) - at, "1e999");
         WriteText(p, text);
     }},
    {"IsAFolder",
     [](const fs::path& p) {
         // The file has to go first, because a directory can't be created over an existing file.
         fs::remove(p);
         fs::create_directory(p);
     }},
};

// Damage only a file of sealed values can have.
const Damage kProtectedDamages[] = {
    {"MacNotHex", [](const fs::path& p) { Edit(p, [](json& d) { d["values"]["OC"]["mac"] = "not a mac"; }); }},
    {"MacNotAString", [](const fs::path& p) { Edit(p, [](json& d) { d["values"]["OC"]["mac"] = 12345; }); }},
    {"MacCutShort",
     [](const fs::path& p) {
         // What is left is still hex, so only its length gives it away. A mac of the wrong form
         // spoils the whole file, whereas a well-formed one that does not match costs only its own
         // key, as the tamper tests show.
         Edit(p, [](json& d) { d["values"]["OC"]["mac"] = d["values"]["OC"]["mac"].get<std::string>().substr(0, 20); });
     }},
};

// Runs both tests below once for each entry of kDamages.
class DamagedPlainFile : public SaveFolder, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPlainFile, FallsBackToTheBackupWithOneWarning) {
    SaveTwoGenerations<PreferenceStore>(Plain());
    GetParam().apply(Plain());
    LogCapture log;
    PreferenceStore store(Plain());
    EXPECT_EQ(store.Load(), LoadedFrom::Backup);
    // The file held 200 and "second" before the damage, so 100 and "first" can only have come from
    // the backup. No value may be mixed in from the damaged file.
    EXPECT_EQ(store.GetInt("OC"), 100);
    EXPECT_EQ(store.GetString("name"), "first");
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("prefs.json")) << log.Text();
}

TEST_P(DamagedPlainFile, FallsBackToDefaultsWithOneWarningWhenThereIsNoBackup) {
    {
        // A single save is the point here: with no earlier file to move aside, no backup is made.
        PreferenceStore first(Plain());
        first.SetInt("OC", 100);
        first.SetString("name", "first");
        ASSERT_TRUE(first.Save());
    }
    ASSERT_FALSE(fs::exists(Bak(Plain())));
    GetParam().apply(Plain());
    LogCapture log;
    PreferenceStore store(Plain());
    // Defaults means that a file was there but neither it nor a backup could be used.
    EXPECT_EQ(store.Load(), LoadedFrom::Defaults);
    EXPECT_FALSE(store.HasKey("OC"));
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPlainFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Either store, any damage: the backup is used, and the next save writes a
// good file without touching that backup.
class DamagedFileThenSave : public SaveFolder, public ::testing::WithParamInterface<std::tuple<bool, Damage>> {
protected:
    // The first element of the parameter picks the store: true for ProtectedStore, false for
    // PreferenceStore.
    bool Sealed() const { return std::get<0>(GetParam()); }
    fs::path File() const { return Sealed() ? Protected() : Plain(); }
    // Builds a new store for each call, so what one call leaves in memory can't reach the next.
    // The two stores are different types, hence a template; the bodies below take both through
    // ValueStore.
    template <class Body>
    void WithStore(Body body) const {
        if (Sealed()) {
            ProtectedStore store(File());
            body(store);
        } else {
            PreferenceStore store(File());
            body(store);
        }
    }
};

TEST_P(DamagedFileThenSave, LoadsTheBackupAndTheNextSaveWritesAGoodFile) {
    if (Sealed())
        SaveTwoGenerations<ProtectedStore>(File());
    else
        SaveTwoGenerations<PreferenceStore>(File());
    // Taken before the damage and compared byte for byte later, so even a rewrite of the backup
    // with equal values would be noticed if the text differed.
    const std::string goodBackup = ReadText(Bak(File()));
    std::get<1>(GetParam()).apply(File());
    const bool folderInTheWay = fs::is_directory(File());

    WithStore([&](ValueStore& store) {
        LogCapture log;
        EXPECT_EQ(store.Load(), LoadedFrom::Backup);
        EXPECT_EQ(store.GetInt("OC"), 100);
        EXPECT_EQ(store.GetString("name"), "first");
        EXPECT_EQ(log.WarningCount(), 1) << log.Text();
        // The store now holds the backup's "first" with OC raised to 300, and the save should
        // write both to the main file.
        store.SetInt("OC", 300);
        // A folder is not ours to remove: that save fails, and says so.
        EXPECT_EQ(store.Save(), !folderInTheWay) << log.Text();
        EXPECT_EQ(store.FailedSaves(), folderInTheWay ? 1 : 0);
    });
    EXPECT_EQ(ReadText(Bak(File())), goodBackup) << "the last good copy is kept";
    // With a folder in the way the save failed, so there is no repaired file to read back.
    if (folderInTheWay) return;

    WithStore([&](ValueStore& store) {
        LogCapture log;
        EXPECT_EQ(store.Load(), LoadedFrom::File);
        EXPECT_EQ(store.GetInt("OC"), 300);
        EXPECT_EQ(store.GetString("name"), "first");
        EXPECT_EQ(log.WarningCount(), 0) << log.Text();
        // And saving goes on working, the good file now rotating into the backup.
        store.SetInt("OC", 400);
        // This time the file on disk is good, so the state with 300 may move into the backup while
        // 400 goes into the file.
        ASSERT_TRUE(store.Save());
    });
    WithStore([&](ValueStore& store) {
        store.Load();
        EXPECT_EQ(store.GetInt("OC"), 400);
    });
}

// Pairs each general damage with both stores, and each mac damage with the protected store alone,
// since plain files have no macs. With 16 general and 3 mac damages this gives 35 cases.
std::vector<std::tuple<bool, Damage>> AllDamages() {
    std::vector<std::tuple<bool, Damage>> all;
    for (const Damage& d : kDamages) {
        all.emplace_back(false, d);
        all.emplace_back(true, d);
    }
    for (const Damage& d : kProtectedDamages) all.emplace_back(true, d);
    return all;
}

// Test names must be unique and the general damages occur twice, so the store goes in front:
// PlainEmpty and ProtectedEmpty.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileThenSave, ::testing::ValuesIn(AllDamages()), [](const auto& info) {
    return std::string(std::get<0>(info.param) ? "Protected" : "Plain") + std::get<1>(info.param).name;
});

TEST_F(SaveFolder, LoadNeverWrites) {
    SaveTwoGenerations<PreferenceStore>(Plain());
    WriteText(Plain(), "{ not json");
    const std::string backupBefore = ReadText(Bak(Plain()));
    PreferenceStore store(Plain());
    // This load has to fall back to the backup, which is when repairing the main file would be
    // tempting. The repair waits for a save.
    store.Load();
    EXPECT_EQ(ReadText(Plain()), "{ not json");
    EXPECT_EQ(ReadText(Bak(Plain())), backupBefore);
}

TEST_F(SaveFolder, ADamagedFileNeverReplacesAGoodBackup) {
    SaveTwoGenerations<PreferenceStore>(Plain());
    const std::string goodBackup = ReadText(Bak(Plain()));
    WriteText(Plain(), "{\"version\": 1, \"values\": {\"OC\": {\"type\": \"int\", \"val");

    // Both with and without having loaded first: the check is on what is on disk.
    {
        // This store has not loaded, so it can't know that the file is damaged. Save has to
        // examine the file on disk before moving it into the backup.
        PreferenceStore blind(Plain());
        blind.SetInt("OC", 300);
        ASSERT_TRUE(blind.Save());
        EXPECT_EQ(ReadText(Bak(Plain())), goodBackup);
    }
    // The blind save has just written a good file, so it is damaged again for the second case.
    WriteText(Plain(), "garbage");
    {
        LogCapture log;
        PreferenceStore store(Plain());
        EXPECT_EQ(store.Load(), LoadedFrom::Backup);
        store.SetInt("OC", 150);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadText(Bak(Plain())), goodBackup);
        // The warning comes from Load; the save that follows must not report the same damage
        // again.
        EXPECT_EQ(log.WarningCount(), 1);
    }
    // The file is good again, so the next save rotates it into the backup.
    PreferenceStore again(Plain());
    EXPECT_EQ(again.Load(), LoadedFrom::File);
    EXPECT_EQ(again.GetInt("OC"), 150);
    EXPECT_EQ(again.GetString("name"), "first");
    again.SetInt("OC", 160);
    ASSERT_TRUE(again.Save());
    PreferenceStore backup(Bak(Plain()));
    backup.Load();
    // 150 was in the file when 160 was saved, so it is now the previous good state.
    EXPECT_EQ(backup.GetInt("OC"), 150);
}

TEST_F(SaveFolder, BothFilesDamagedGiveDefaultsWithOneWarning) {
    SaveTwoGenerations<PreferenceStore>(Plain());
    WriteText(Plain(), "{");
    WriteText(Bak(Plain()), "}");
    LogCapture log;
    PreferenceStore store(Plain());
    EXPECT_EQ(store.Load(), LoadedFrom::Defaults);
    EXPECT_FALSE(store.HasKey("OC"));
    // Two unusable files are still one event for the player, so they share one warning.
    EXPECT_EQ(log.WarningCount(), 1);
}

TEST_F(SaveFolder, AMissingFileWithABackupUsesTheBackup) {
    SaveTwoGenerations<PreferenceStore>(Plain());
    fs::remove(Plain());
    LogCapture log;
    PreferenceStore store(Plain());
    // A missing file counts as a first start only when there is no backup either. Here there is
    // one, so it is used, and with a warning.
    EXPECT_EQ(store.Load(), LoadedFrom::Backup);
    EXPECT_EQ(store.GetInt("OC"), 100);
    EXPECT_EQ(log.WarningCount(), 1);
}

TEST_F(SaveFolder, AHandEditThatKeepsTheShapeIsBelievedByThePlainStore) {
    SaveTwoGenerations<PreferenceStore>(Plain());
    Edit(Plain(), [](json& d) { d["values"]["OC"]["value"] = 999; });
    LogCapture log;
    PreferenceStore store(Plain());
    // The plain store checks only the form and types of the file, so a changed number of the right
    // type is accepted without a warning.
    EXPECT_EQ(store.Load(), LoadedFrom::File);
    EXPECT_EQ(store.GetInt("OC"), 999);
    EXPECT_EQ(log.WarningCount(), 0);
}

// ---------------------------------------------------------- protected store

TEST_F(SaveFolder, ProtectedValuesSurviveARestart) {
    {
        LogCapture log;
        ProtectedStore store(Protected());
        EXPECT_EQ(store.Load(), LoadedFrom::Nothing);
        store.SetInt("OC", 500);
        store.SetFloat("ratio", 1.5f);
        store.SetString("who", "Axel");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(log.WarningCount(), 0) << "a fresh install is not a problem";
    }
    LogCapture log;
    ProtectedStore again(Protected());
    EXPECT_EQ(again.Load(), LoadedFrom::File);
    EXPECT_EQ(again.GetInt("OC"), 500);
    EXPECT_EQ(again.GetFloat("ratio"), 1.5f);
    EXPECT_EQ(again.GetString("who"), "Axel");
    // Type checks hold here too: an int asked for as a float gives the default.
    EXPECT_EQ(again.GetFloat("OC", -1.0f), -1.0f);
    EXPECT_EQ(log.WarningCount(), 0);
}

// The fixed values are the awkward ones: 16777217 is one more than 2 to the 24th and already
// rounds to 16777216 as a float, and the last two are the smallest normal and the smallest
// denormal number.
TEST_F(SaveFolder, FloatsReadBackBitForBitAndStillVerify) {
    // Floats are written as short decimals; any rounding slip on the way back
    // would change the value and break its MAC.
    std::vector<float> floats = {0.1f,
                                 1.0f / 3.0f,
                                 -0.0f,
                                 16777217.0f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min()};
    // A fixed seed keeps the values the same in every run, so a failure can be repeated.
    std::mt19937 bits(1234);
    while (floats.size() < 3000) {
        // Any 32-bit pattern may come up, so the sample covers the whole range of exponents and
        // not just ordinary numbers. NaN and infinity are skipped because the stores refuse them.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (std::isfinite(f)) floats.push_back(f);
    }
    {
        ProtectedStore store(Protected());
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    ProtectedStore again(Protected());
    again.Load();
    EXPECT_EQ(log.WarningCount(), 0) << log.Text();
    // Compares bits, since == would let -0.0f pass for 0.0f. The default of 42.0f makes a dropped
    // value show up as a mismatch.
    for (std::size_t i = 0; i < floats.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(again.GetFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
}

TEST_F(SaveFolder, TheInstallKeyIsPrivateRandomAndNeverLogged) {
    // Open for the whole test, so the making of the key is covered by the final check as well.
    LogCapture log;
    {
        ProtectedStore store(Protected());
        store.Load();
        store.SetInt("OC", 1);
        ASSERT_TRUE(store.Save());
    }
    ASSERT_TRUE(fs::exists(Key()));
    struct stat info {};
    ASSERT_EQ(::stat(Key().c_str(), &info), 0);
    // The mask leaves only the permission bits; 0600 lets the owner read and write and gives group
    // and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The key is the first 64 characters, and cutting there drops whatever follows it, such as a
    // line end. The searches below need the bare key.
    const std::string secret = ReadText(Key()).substr(0, 64);
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_EQ(ReadText(Protected()).find(secret), std::string::npos);

    // Another install gets another key.
    const fs::path otherFolder = folder_ / "other";
    // Lies inside the test's folder, so TearDown removes it too. Saving creates the folder.
    ProtectedStore other(SaveFiles::ProtectedPath(otherFolder));
    other.Load();
    other.SetInt("OC", 1);
    ASSERT_TRUE(other.Save());
    EXPECT_NE(ReadText(SaveFiles::InstallKeyPath(otherFolder)).substr(0, 64), secret);

    // Provoke every warning we can, then make sure none of them carried the secret.
    Edit(Protected(), [](json& d) { d["values"]["OC"]["value"] = 2; });
    // The mac was made for the value 1, so the edited 2 fails its check and brings a warning to
    // look through.
    ProtectedStore again(Protected());
    again.Load();
    EXPECT_GE(log.WarningCount(), 1);
    EXPECT_FALSE(log.Contains(secret));
}

// Ways to edit one protected value; each leaves the file well-formed.
struct Tamper {
    // The function gets the "values" object and not the whole document. The fixture it works on
    // holds OC 500, Mu 1 and DIFF 2.
    const char* name;
    std::function<void(json& values)> apply;
};

void PrintTo(const Tamper& t, std::ostream* os) { *os << t.name; }

const Tamper kTampers[] = {
    {"ChangedValue", [](json& v) { v["OC"]["value"] = 99999; }},
    // The same 32 bits read as a float: only the type tells the two apart.
    {"ChangedType", [](json& v) {
         // The bits of the int 500 read as a float are a tiny denormal, about 7e-43. If the mac
         // covered only the bits and the key, this edit would pass.
         v["OC"]["type"] = "float";
         v["OC"]["value"] = std::bit_cast<float>(500);
     }},
    {"ChangedMac", [](json& v) {
         std::string mac = v["OC"]["mac"];
         // Picks a digit that is sure to differ, and keeps the mac hex and of full length, so only
         // the check against the value can reject it.
         mac[0] = mac[0] == '0' ? '1' : '0';
         v["OC"]["mac"] = mac;
     }},
    {"RemovedMac", [](json& v) { v["OC"].erase("mac"); }},
    {"MacOfAnotherKey", [](json& v) {
         // "Mu" holds 1 under a key of the same length: its MAC must not vouch for OC.
         v["OC"]["value"] = 1;
         v["OC"]["mac"] = v["Mu"]["mac"];
     }},
    {"AddedByHand", [](json& v) {
         // Replaces the entry with one of the right form but without a mac, as when someone types
         // in a value of their own.
         v.erase("OC");
         v["OC"] = {{"type", "int"}, {"value", 1000000}};
     }},
};

class TamperedProtectedValue : public SaveFolder, public ::testing::WithParamInterface<Tamper> {};

TEST_P(TamperedProtectedValue, ReadsAsMissingWithOneWarningWhileTheOthersSurvive) {
    {
        ProtectedStore store(Protected());
        store.Load();
        store.SetInt("OC", 500);
        store.SetInt("Mu", 1);
        store.SetInt("DIFF", 2);
        ASSERT_TRUE(store.Save());
    }
    Edit(Protected(), [](json& d) { GetParam().apply(d["values"]); });

    LogCapture log;
    ProtectedStore store(Protected());
    // The file as a whole is still well-formed, so it stays the source and only the value that
    // fails its check is dropped.
    EXPECT_EQ(store.Load(), LoadedFrom::File);
    EXPECT_FALSE(store.HasKey("OC"));
    EXPECT_EQ(store.GetInt("OC"), 0);
    // Asked for both ways, because the ChangedType entry would turn up as a float if it were
    // believed.
    EXPECT_EQ(store.GetFloat("OC"), 0.0f);
    EXPECT_EQ(store.GetInt("Mu"), 1);
    EXPECT_EQ(store.GetInt("DIFF"), 2);
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    // The warning names the key that was dropped, in quotes.
    EXPECT_TRUE(log.Contains("\"OC\"")) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Kinds, TamperedProtectedValue, ::testing::ValuesIn(kTampers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFolder, ATamperedFileNeverReplacesAGoodProtectedBackup) {
    SaveTwoGenerations<ProtectedStore>(Protected());
    const std::string goodBackup = ReadText(Bak(Protected()));
    Edit(Protected(), [](json& d) { d["values"]["OC"]["value"] = 1000000; });
    ProtectedStore store(Protected());
    // Load accepts the file and drops only OC, yet one failed mac is enough to keep the file out
    // of the backup. The bar for becoming the backup is higher than the bar for being loaded.
    store.Load();
    store.SetInt("CH1", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(Bak(Protected())), goodBackup);
}

TEST_F(SaveFolder, AGarbledProtectedFileFallsBackToItsVerifiedBackup) {
    SaveTwoGenerations<ProtectedStore>(Protected());
    WriteText(Protected(), "{\"version\": 1, \"val");
    LogCapture log;
    ProtectedStore store(Protected());
    EXPECT_EQ(store.Load(), LoadedFrom::Backup);
    EXPECT_EQ(store.GetInt("OC"), 100);
    EXPECT_EQ(store.GetString("name"), "first");
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
}

// One way to lose the key file itself. Its backup copy is left alone, unlike in KeyPairDamage.
struct KeyLoss {
    const char* name;
    std::function<void(const fs::path& keyFile)> apply;
};

void PrintTo(const KeyLoss& k, std::ostream* os) { *os << k.name; }

const KeyLoss kKeyLosses[] = {
    {"Missing", [](const fs::path& k) { fs::remove(k); }},
    {"Garbled", [](const fs::path& k) { WriteText(k, "this is not a key\n"); }},
    {"Truncated", [](const fs::path& k) { WriteText(k, ReadText(k).substr(0, 40)); }},
    {"Empty", [](const fs::path& k) { WriteText(k, ""); }},
    // Still 64 hex digits, so it reads as a key: only the values tell it is not theirs.
    {"OneDigitChanged",
     [](const fs::path& k) {
         std::string key = ReadText(k);
         // Swaps one hex digit for another that is sure to differ, so the form of the key gives no
         // hint.
         key[10] = key[10] == 'a' ? 'b' : 'a';
         WriteText(k, key);
     }},
};

class LostInstallKey : public SaveFolder, public ::testing::WithParamInterface<KeyLoss> {
protected:
    // The key has a backup of its own, separate from the backup of the values.
    static fs::path KeyBak(const fs::path& key) { return fs::path(key.string() + ".bak"); }
    // One save makes everything these tests start from: the key, its copy and two signed values.
    void SaveSignedValues() {
        ProtectedStore store(Protected());
        store.Load();
        store.SetInt("OC", 500);
        store.SetInt("DIFF", 3);
        ASSERT_TRUE(store.Save());
    }
};

TEST_P(LostInstallKey, ItsBackupKeepsTheValuesAndPutsTheKeyBackOnTheNextSave) {
    SaveSignedValues();
    const std::string goodKey = ReadText(Key());
    ASSERT_EQ(ReadText(KeyBak(Key())), goodKey) << "the key is copied when it is made";
    GetParam().apply(Key());
    // ReadText gives the same empty string for a missing and an empty key file, so whether it
    // existed is kept apart from its content.
    const bool keyExisted = fs::exists(Key());
    const std::string keyBefore = keyExisted ? ReadText(Key()) : "";
    const std::string dataBefore = ReadText(Protected());

    LogCapture log;
    ProtectedStore store(Protected());
    // The values verify with the key's backup, so they come from the main file. The one warning is
    // about the key and not about each value.
    EXPECT_EQ(store.Load(), LoadedFrom::File);
    EXPECT_EQ(store.GetInt("OC"), 500);
    EXPECT_EQ(store.GetInt("DIFF"), 3);
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("install.key")) << log.Text();
    // Load never writes.
    EXPECT_EQ(ReadText(Protected()), dataBefore);
    EXPECT_EQ(fs::exists(Key()), keyExisted);
    if (keyExisted) {
        EXPECT_EQ(ReadText(Key()), keyBefore);
    }

    store.SetInt("OC", 7);
    ASSERT_TRUE(store.Save());
    // The save puts the old key back and does not make a new one, so values signed earlier stay
    // readable.
    EXPECT_EQ(ReadText(Key()), goodKey);
    EXPECT_EQ(ReadText(KeyBak(Key())), goodKey);
    // Counts from its own creation, so the warning already held by log does not matter here.
    LogCapture quiet;
    ProtectedStore again(Protected());
    again.Load();
    EXPECT_EQ(again.GetInt("OC"), 7);
    EXPECT_EQ(quiet.WarningCount(), 0) << quiet.Text();
}

INSTANTIATE_TEST_SUITE_P(Kinds, LostInstallKey, ::testing::ValuesIn(kKeyLosses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFolder, AKeyGoneWithItsBackupMeansANewKeyAndTheOldValuesReadAsMissing) {
    {
        ProtectedStore store(Protected());
        store.Load();
        store.SetInt("OC", 500);
        ASSERT_TRUE(store.Save());
    }
    // With both copies gone there is nothing on disk left to repair, so a new key is allowed.
    // Damaged copies are treated differently, as DamagedKeyPair shows.
    fs::remove(Key());
    fs::remove(fs::path(Key().string() + ".bak"));
    LogCapture log;
    ProtectedStore store(Protected());
    store.Load();
    // The old value was signed with the lost key and can't be verified with a new one.
    EXPECT_FALSE(store.HasKey("OC"));
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    EXPECT_FALSE(fs::exists(Key())) << "the new key reaches the disk with a save, not on load";
    store.SetInt("OC", 7);
    ASSERT_TRUE(store.Save());
    LogCapture quiet;
    ProtectedStore again(Protected());
    again.Load();
    EXPECT_EQ(again.GetInt("OC"), 7);
    EXPECT_EQ(quiet.WarningCount(), 0) << quiet.Text();
}

// A key file and its backup, each kept, damaged or missing, with at least one damaged.
struct KeyPairDamage {
    // Describes the contents to put in place of the key and its backup. None of the entries leaves
    // a usable key in either file.
    const char* name;
    const char* key;     // nullptr: missing; "" : kept
    const char* backup;
};

void PrintTo(const KeyPairDamage& k, std::ostream* os) { *os << k.name; }

const KeyPairDamage kKeyPairDamages[] = {
    {"BothGarbled", "garbage\n", "more garbage\n"},
    {"KeyGarbledBackupMissing", "garbage\n", nullptr},
    {"KeyMissingBackupGarbled", nullptr, "garbage\n"},
    {"KeyEmptyBackupCutShort", "\n", "0123456789abcdef\n"},
};

class DamagedKeyPair : public SaveFolder, public ::testing::WithParamInterface<KeyPairDamage> {};

// A damaged key may still be repaired by hand, and saving under a new one would cut off the values
// signed with the old. The store therefore refuses to save as long as such values exist.
TEST_P(DamagedKeyPair, IsNeverReplacedWhileValuesSignedWithItExist) {
    {
        ProtectedStore store(Protected());
        store.Load();
        store.SetInt("OC", 500);
        ASSERT_TRUE(store.Save());
    }
    const std::string goodKey = ReadText(Key());
    const fs::path keyBak(Key().string() + ".bak");
    // A null text removes the file; any other text becomes its whole content.
    const auto place = [](const fs::path& p, const char* text) {
        if (text)
            WriteText(p, text);
        else
            fs::remove(p);
    };
    place(Key(), GetParam().key);
    place(keyBak, GetParam().backup);
    const std::string dataBefore = ReadText(Protected());

    {
        LogCapture log;
        ProtectedStore store(Protected());
        store.Load();
        EXPECT_FALSE(store.HasKey("OC"));
        EXPECT_EQ(log.WarningCount(), 1) << log.Text();
        EXPECT_TRUE(log.Contains("install.key")) << log.Text();
        store.SetInt("OC", 9);
        EXPECT_FALSE(store.Save());
        // A second try must fail in the same way. FailedSaves counts both, while the log keeps to
        // the single warning from the load.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.WarningCount(), 1) << "one warning, not one per save: " << log.Text();
        EXPECT_EQ(store.FailedSaves(), 2);
        // A save without a load first is held back the same way.
        ProtectedStore blind(Protected());
        blind.SetInt("OC", 9);
        EXPECT_FALSE(blind.Save());
    }
    // Neither the load nor the refused saves may have touched the values, the key or its backup.
    EXPECT_EQ(ReadText(Protected()), dataBefore);
    EXPECT_EQ(fs::exists(Key()), GetParam().key != nullptr);
    // Guarded because comparing a std::string with a null pointer is undefined.
    if (GetParam().key) EXPECT_EQ(ReadText(Key()), GetParam().key);
    EXPECT_EQ(fs::exists(keyBak), GetParam().backup != nullptr);
    if (GetParam().backup) EXPECT_EQ(ReadText(keyBak), GetParam().backup);

    // So putting the key back brings everything back.
    WriteText(Key(), goodKey);
    LogCapture quiet;
    ProtectedStore restored(Protected());
    restored.Load();
    EXPECT_EQ(restored.GetInt("OC"), 500);
    // The key's backup is still damaged or missing here. That alone brings no warning on load as
    // long as the key itself works.
    EXPECT_EQ(quiet.WarningCount(), 0) << quiet.Text();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedKeyPair, ::testing::ValuesIn(kKeyPairDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the test above: with no signed values on disk, nothing is lost by replacing
// the key, so the save goes through.
TEST_F(SaveFolder, ADamagedKeyWithNothingSignedIsReplaced) {
    fs::create_directories(folder_);
    WriteText(Key(), "garbage\n");
    LogCapture log;
    ProtectedStore store(Protected());
    EXPECT_EQ(store.Load(), LoadedFrom::Nothing);
    store.SetInt("OC", 5);
    ASSERT_TRUE(store.Save());
    // Covers load and save together: the damaged key is reported once, not once for each step.
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    EXPECT_EQ(ReadText(fs::path(Key().string() + ".bak")), ReadText(Key()));
    ProtectedStore again(Protected());
    again.Load();
    EXPECT_EQ(again.GetInt("OC"), 5);
}

TEST_F(SaveFolder, AnInstallKeyWithoutABackupGetsOneOnTheNextSave) {
    {
        ProtectedStore store(Protected());
        store.Load();
        store.SetInt("OC", 5);
        ASSERT_TRUE(store.Save());
    }
    const fs::path keyBak(Key().string() + ".bak");
    fs::remove(keyBak);  // saved before keys had backups
    LogCapture log;
    ProtectedStore store(Protected());
    store.Load();
    EXPECT_EQ(log.WarningCount(), 0) << log.Text();
    // Load writes nothing, so the copy appears only with the save below.
    EXPECT_FALSE(fs::exists(keyBak));
    store.SetInt("OC", 6);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(keyBak), ReadText(Key()));
    struct stat info {};
    ASSERT_EQ(::stat(keyBak.c_str(), &info), 0);
    // The copy holds the same secret as the key, so it needs the same owner-only permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SaveFolder, SavingWithoutLoadingStillUsesTheInstallKeyOnDisk) {
    {
        ProtectedStore store(Protected());
        store.Load();
        store.SetInt("OC", 5);
        ASSERT_TRUE(store.Save());
    }
    const std::string key = ReadText(Key());
    {
        // Without a Load the store has not read the key yet, so Save must look for it on disk.
        // Making a new one here would change the key file and leave older values unverifiable.
        ProtectedStore blind(Protected());
        blind.SetInt("DIFF", 1);
        ASSERT_TRUE(blind.Save());
    }
    EXPECT_EQ(ReadText(Key()), key);
    LogCapture log;
    ProtectedStore again(Protected());
    again.Load();
    EXPECT_EQ(again.GetInt("DIFF"), 1);
    EXPECT_EQ(log.WarningCount(), 0);
}

// ---------------------------------------------------------------- helpers

TEST(DefaultSaveFolder, FollowsXdgThenHomeThenTheWorkingFolder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate what getenv returned. Later the two
    // pointers serve only to tell whether a variable was set.
    const std::string savedXdg = xdg ? xdg : "";
    const std::string savedHome = home ? home : "";

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(DefaultSaveFolder(), fs::path("/data/xdg/pulpstreet"));
    // A relative path in XDG_DATA_HOME is treated as if it were not set, so HOME decides.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DefaultSaveFolder(), fs::path("/home/p/.local/share/pulpstreet"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultSaveFolder(), fs::path("/home/p/.local/share/pulpstreet"));
    unsetenv("HOME");
    EXPECT_EQ(DefaultSaveFolder(), fs::path("./pulpstreet-data"));

    // Both variables are unset at this point, so one that was not set before the test needs no
    // restoring.
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (home) setenv("HOME", savedHome.c_str(), 1);
}

TEST(ProtectedValue, ReadsBackWhatWasWrapped) {
    for (int v : {0, 1, -1, 500, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        ProtectedInt p = v;
        EXPECT_EQ(p.Value(), v);
        // Value() and the conversion operator are separate ways out, and both must give back the
        // number that went in.
        EXPECT_EQ(static_cast<int>(p), v);
    }
    for (float v : {0.0f, -0.0f, 1.5f, -72.5f, std::numeric_limits<float>::denorm_min()}) {
        ProtectedFloat p = v;
        // Bits again, so that -0.0f does not pass for 0.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(p.Value()), std::bit_cast<std::uint32_t>(v));
    }
    // NaN is not equal even to itself, so it can't go through the comparison above.
    EXPECT_TRUE(std::isnan(ProtectedFloat(std::numeric_limits<float>::quiet_NaN()).Value()));
    // Covers the empty string, one longer than eight characters, and one with a zero byte and a
    // byte that is not UTF-8. That last one needs its length given, because otherwise it would end
    // at the zero byte.
    for (const std::string& v : {std::string(), std::string("OC"), std::string("a longer key than eight"),
                                std::string("\0x\xff", 3)}) {
        ProtectedString p = v;
        EXPECT_EQ(p.Value(), v);
        EXPECT_EQ(static_cast<std::string>(p), v);
    }
    // A null pointer counts as the empty string, although building a std::string from one is not
    // allowed.
    EXPECT_EQ(ProtectedString(static_cast<const char*>(nullptr)).Value(), "");
    EXPECT_EQ(ProtectedString(std::string_view("CityLVLh")).Value(), "CityLVLh");
}

}  // namespace
}  // namespace pulp
