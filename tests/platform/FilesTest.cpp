// The file service: the desktop implementation on a real folder, and the
// engine's content and saves going through whatever service is installed.
#include "platform/io/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "MemoryFileSystem.h"
#include "platform/core/Resources.h"
#include "platform/io/DesktopFileSystem.h"
#include "platform/io/Log.h"
#include "platform/io/Preferences.h"

namespace pulp::test {
namespace {

namespace fs = std::filesystem;

// Reads the disk directly, not through the service under test, so a check can't be fooled by the
// service agreeing with itself. A path that can't be opened reads as "", the same as an empty
// file.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before the
// next line runs. An existing file is cut to nothing first, and a missing parent folder makes this
// do nothing, silently.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

// Gives each test an empty folder on the real disk. googletest runs TearDown even when an ASSERT
// ends the test early, so the folder goes away then too.
class DesktopFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter keeps tests of one process apart, the process id keeps apart test programs
        // that run at the same time.
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() /
                  ("pulp-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a folder left by a killed run may already have this
        // name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    DesktopFileSystem files_;
    fs::path folder_;
};

// One row per situation. make sets the situation up inside the test's folder and returns the path
// to read, so nothing is on the disk until the loop reaches the row.
struct ReadCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;
    FileRead::Status status;
    std::string bytes;
    // An empty string is found at the start of any text, so a row with "" here leaves the message
    // unchecked.
    const char* error;  // words the message must hold
};

TEST_F(DesktopFiles, ReadsWholeFilesAndSaysWhyOneCannotBeRead) {
    // The length must be given: built from the literal alone, the string would stop at the leading
    // NUL and be empty.
    const std::string binary("\0\x01{\xff\n", 5);
    const ReadCase cases[] = {
        {"missing", [](const fs::path& f) { return f / "nothing.json"; }, FileRead::Status::Missing, "", ""},
        {"empty", [](const fs::path& f) { WriteText(f / "empty", ""); return f / "empty"; },
         FileRead::Status::Read, "", ""},
        {"bytes", [&](const fs::path& f) { WriteText(f / "bytes", binary); return f / "bytes"; },
         FileRead::Status::Read, binary, ""},
        {"a folder", [](const fs::path& f) { fs::create_directory(f / "dir"); return f / "dir"; },
         FileRead::Status::Failed, "", "is not a regular file"},
        // Through a file is not "missing": a save folder that is a file is a fault to report.
        {"through a file", [](const fs::path& f) { WriteText(f / "plain", "x"); return f / "plain" / "prefs.json"; },
         FileRead::Status::Failed, "", "can't be opened"},
    };
    for (const ReadCase& c : cases) {
        const FileRead read = files_.ReadFile(c.make(folder_));
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST_F(DesktopFiles, WriteReplacesTheWholeFileForItsOwnerOnly) {
    const fs::path file = folder_ / "prefs.json";
    WriteText(file.string() + ".tmp", "{\"half written");  // left behind by a crash mid-save
    // The leftover is readable by others. Had the write kept that file's rights, they would pass
    // to prefs.json with the rename, and the check of the mode at the end would catch it.
    fs::permissions(file.string() + ".tmp", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    std::string error;
    ASSERT_TRUE(files_.WriteFile(file, "a longer first version", error)) << error;
    // The second text is shorter than the first, so any tail of the old one left in the file would
    // show.
    ASSERT_TRUE(files_.WriteFile(file, "second", error)) << error;
    EXPECT_EQ(ReadText(file), "second");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DesktopFiles, AFailedWriteSaysWhyAndLeavesNoTemporary) {
    std::string error;
    // The parent folders don't exist, so the write already fails at its temporary file, which is
    // the path the message must name.
    EXPECT_FALSE(files_.WriteFile(folder_ / "no" / "such" / "prefs.json", "x", error));
    EXPECT_NE(error.find("prefs.json.tmp"), std::string::npos) << error;

    // A folder where the file should be: the rename is refused and the folder stays as it was.
    const fs::path blocked = folder_ / "prefs.json";
    fs::create_directory(blocked);
    WriteText(blocked / "inside", "kept");
    // Emptied so that the word looked for below can only come from the second failure.
    error.clear();
    EXPECT_FALSE(files_.WriteFile(blocked, "x", error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(ReadText(blocked / "inside"), "kept");
    EXPECT_FALSE(fs::exists(blocked.string() + ".tmp"));
}

TEST_F(DesktopFiles, FoldersAreMadeWithTheirParentsAndRemovedWhole) {
    std::string error;
    const fs::path deep = folder_ / "a" / "b" / "c";
    ASSERT_TRUE(files_.CreateFolders(deep, error)) << error;
    // The standard library's create_directories returns false when it had nothing to create; the
    // service has to report success all the same.
    ASSERT_TRUE(files_.CreateFolders(deep, error)) << "an existing folder is fine";
    EXPECT_TRUE(files_.IsFolder(deep));
    ASSERT_TRUE(files_.WriteFile(deep / "f", "x", error)) << error;
    EXPECT_TRUE(files_.IsFile(deep / "f"));
    EXPECT_FALSE(files_.IsFile(deep));
    EXPECT_FALSE(files_.IsFolder(deep / "f"));

    // "f" is a file by now, so no folder can be made beneath it.
    EXPECT_FALSE(files_.CreateFolders(deep / "f" / "under", error));
    EXPECT_FALSE(error.empty());

    files_.Remove(folder_ / "a");
    EXPECT_FALSE(fs::exists(folder_ / "a"));
    files_.Remove(folder_ / "a");  // nothing there is fine
}

TEST_F(DesktopFiles, ListsTheFilesRightInAFolderSortedAndNothingElse) {
    // Written out of order, "b.json" before "A.json", so the sorted result can't come from the
    // order of creation alone.
    WriteText(folder_ / "b.json", "{}");
    WriteText(folder_ / "A.json", "{}");
    WriteText(folder_ / "notes.txt", "");
    fs::create_directories(folder_ / "sub");
    WriteText(folder_ / "sub" / "deep.json", "{}");
    EXPECT_EQ(files_.FileNames(folder_), (std::vector<std::string>{"A.json", "b.json", "notes.txt"}));
    EXPECT_TRUE(files_.FileNames(folder_ / "missing").empty());
    EXPECT_TRUE(files_.FileNames(folder_ / "b.json").empty()) << "a file is not a folder";
}

TEST_F(DesktopFiles, KeepPrivateTakesAwayWhatOthersMayDo) {
    const fs::path key = folder_ / "install.key";
    WriteText(key, "secret");
    // Starts at rw-r--r--. The owner's read and write must survive while the two other read bits
    // go.
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
    files_.KeepPrivate(key);
    EXPECT_EQ(Mode(key), fs::perms::owner_read | fs::perms::owner_write);
}

// ------------------------------------------------- through the installed service

// A root that exists only in memory; nothing may appear there on the disk.
const fs::path kMemoryRoot = "/pulp-in-memory";

TEST(FindRoot, TakesTheGivenFolderThenAssetsNearTheProgramThenTheSourceTree) {
    MemoryFileSystem memory;
    // Declared after memory and so destroyed before it: the file system is still there when use
    // ends.
    UseFiles use(memory);
    memory.AddFolder(kMemoryRoot / "near" / "assets" / "scenes");
    memory.AddFolder(kMemoryRoot / "far" / "assets" / "scenes");
    memory.AddFolder(kMemoryRoot / "noscenes" / "bin" / "assets");  // an assets folder without scenes is not ours
    // Three folders below "far", the farthest from which its assets are still expected to be
    // found. The "too/far" program sits four below and gets the source tree instead.
    memory.AddFolder(kMemoryRoot / "far" / "a" / "b" / "c");
    memory.AddFolder(kMemoryRoot / "too" / "far" / "assets" / "scenes");
    memory.AddFolder(kMemoryRoot / "too" / "far" / "a" / "b" / "c" / "d");
    struct Case {
        // An empty given means that no folder was asked for. "/given" exists nowhere in memory, so
        // a given folder is returned without being looked for.
        fs::path given, program, root;
    };
    const Case cases[] = {
        {"/given", kMemoryRoot / "near" / "pulpstreet", "/given"},
        {"", kMemoryRoot / "near" / "pulpstreet", kMemoryRoot / "near" / "assets"},
        {"", kMemoryRoot / "far" / "a" / "b" / "c" / "pulpstreet", kMemoryRoot / "far" / "assets"},
        {"", kMemoryRoot / "too" / "far" / "a" / "b" / "c" / "d" / "pulpstreet", PULP_ASSETS_DIR},
        {"", kMemoryRoot / "noscenes" / "bin" / "pulpstreet", PULP_ASSETS_DIR},
        {"", "", PULP_ASSETS_DIR},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::FindRoot(c.given, c.program), c.root) << c.program;
}

TEST(SavesThroughTheFileService, KeepTheirBackupAndFallBackToItWithOneWarning) {
    MemoryFileSystem memory;
    UseFiles use(memory);
    const fs::path folder = kMemoryRoot / "saves";
    {
        PreferenceStore plain(SaveFiles::PlainPath(folder));
        ProtectedStore coins(SaveFiles::ProtectedPath(folder));
        EXPECT_EQ(plain.Load(), LoadedFrom::Nothing);
        EXPECT_EQ(coins.Load(), LoadedFrom::Nothing);
        // Two rounds, because the first save has no earlier file to keep. The second leaves 200 in
        // the file and 100 in the backup, the two values told apart below.
        for (int oc : {100, 200}) {
            plain.SetInt("OC", oc);
            coins.SetInt("OC", oc);
            ASSERT_TRUE(plain.Save());
            ASSERT_TRUE(coins.Save());
        }
    }
    EXPECT_FALSE(memory.Bytes(SaveFiles::InstallKeyPath(folder)).empty());
    EXPECT_FALSE(memory.Bytes(SaveFiles::ProtectedPath(folder).string() + ".bak").empty());

    // Cuts the main file off in the middle of a key, as an unfinished write would, so only the
    // backup can still be parsed.
    memory.Add(SaveFiles::PlainPath(folder), "{\"version\": 1, \"val");
    LogCapture log;
    PreferenceStore plain(SaveFiles::PlainPath(folder));
    EXPECT_EQ(plain.Load(), LoadedFrom::Backup);
    EXPECT_EQ(plain.GetInt("OC"), 100);
    ProtectedStore coins(SaveFiles::ProtectedPath(folder));
    EXPECT_EQ(coins.Load(), LoadedFrom::File);
    EXPECT_EQ(coins.GetInt("OC"), 200) << "the install key was read back from memory";
    // The one warning is for the plain store's fallback; the coins load from their own file and
    // add none.
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    EXPECT_FALSE(fs::exists(kMemoryRoot));
}

TEST(SavesThroughTheFileService, AFailedWriteKeepsTheChangeWaiting) {
    MemoryFileSystem memory;
    UseFiles use(memory);
    memory.Add(kMemoryRoot / "blocker", "x");  // a file where the save folder should be
    PreferenceStore store(kMemoryRoot / "blocker" / "prefs.json");
    store.SetInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    // The store stays dirty, so a later Save still has the change to write.
    EXPECT_TRUE(store.IsDirty());
}

}  // namespace
}  // namespace pulp::test
