#pragma once
// Preference stores: small typed key-value files in the user's data folder.
//
// PreferenceStore keeps plain values. ProtectedStore keeps values that matter to
// progress and currency: each one carries an HMAC under a per-install key, so a
// value edited by hand reads as missing instead of being believed.
//
// Both share one file discipline:
//  - Nothing touches the disk until Save(). Save replaces the file atomically
//    through the file service (Files.h) and keeps the file it replaced as
//    "<file>.bak" when that file was good. A damaged file never replaces a good
//    backup.
//  - Load() never crashes and never writes: a damaged file falls back to the
//    backup, then to defaults, with one warning line.
//  - Values keep the type they were written with. Reading a key with another
//    getter (an int key through GetFloat, say) gives the default, the same as a
//    missing key; HasKey tells presence whatever the type.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pulp {

// $XDG_DATA_HOME/pulpstreet, else $HOME/.local/share/pulpstreet, else
// ./pulpstreet-data when neither is set.
std::filesystem::path DefaultSaveFolder();

// The file names of the saves inside the save folder.
struct SaveFiles {
    static constexpr std::string_view Plain = "prefs.json";
    static constexpr std::string_view Protected = "protected.json";
    static constexpr std::string_view InstallKey = "install.key";

    static std::filesystem::path PlainPath(const std::filesystem::path& folder) { return folder / Plain; }
    static std::filesystem::path ProtectedPath(const std::filesystem::path& folder) { return folder / Protected; }
    static std::filesystem::path InstallKeyPath(const std::filesystem::path& folder) { return folder / InstallKey; }
};

// Where the values of the last Load() came from.
enum class LoadedFrom {
    Nothing,   // neither the file nor its backup exists: a fresh install
    File,      // the file itself
    Backup,    // the file was missing or damaged; the backup was good
    Defaults,  // the file and the backup were both unusable
};

// The typed store and its file handling; the two stores below differ only in
// how a value is sealed on save and checked on load.
class ValueStore {
public:
    virtual ~ValueStore();
    ValueStore(const ValueStore&) = delete;
    ValueStore& operator=(const ValueStore&) = delete;

    // Replaces the values in memory with those on disk.
    LoadedFrom Load();
    // Writes every value to disk; false (with a warning) when that failed.
    bool Save();

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, std::string def = "") const;
    bool HasKey(const std::string& key) const;
    // Every value, key to number or string: what a recorded run started from.
    nlohmann::json Values() const;

    // Keys and strings must be valid UTF-8 and floats finite, since the file is
    // JSON; anything else is refused with a warning and not stored.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // True when memory holds changes that are not on disk yet.
    bool IsDirty() const { return dirty_; }
    // Saves of this store that failed, and the warning of the last one; a
    // run reports them, since what it holds in memory then never reached the disk.
    int FailedSaves() const { return failedSaves_; }
    const std::string& LastSaveError() const { return lastSaveError_; }
    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path BackupFile() const;

protected:
    using Value = std::variant<int, float, std::string>;

    explicit ValueStore(std::filesystem::path file);

    // Called at the start of Load().
    virtual void BeforeLoad() {}
    // Whether a value read from disk may be believed; one that is not reads as missing.
    virtual bool Verify(const std::string& key, const Value& value, const nlohmann::json& entry) const;
    // Adds whatever Verify() will need to the entry written for a value.
    virtual void Seal(const std::string& key, const Value& value, nlohmann::json& entry) const;
    // Called at the end of Load(), with the keys that did not verify and whether
    // the file or its backup existed at all.
    virtual void AfterLoad(const std::vector<std::string>& unverified, bool dataFound) {}
    // A fault in the layout of an entry that makes the whole file unusable
    // (empty when there is none); a value that merely fails Verify() is not one.
    virtual std::string EntryFault(const nlohmann::json& entry) const;
    // Called before anything is written; false (with `error` set and warned) stops the save.
    virtual bool BeforeSave(std::string& /*error*/) { return true; }

    // For messages: "prefs.json".
    std::string FileName() const;

    // How many values of the file, else its backup, verify: for choosing between two keys.
    std::size_t VerifiedValuesOnDisk() const;

private:
    struct Parsed;
    Parsed Parse(const std::string& bytes) const;
    // Parse that never throws, whatever the bytes.
    Parsed ParseSafely(const std::string& bytes) const;
    void Set(const std::string& key, Value value);
    bool WriteAll(std::string& failure);

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    int failedSaves_ = 0;
    std::string lastSaveError_;
};

class PreferenceStore final : public ValueStore {
public:
    explicit PreferenceStore(std::filesystem::path file);
};

// Values sealed with HMAC-SHA256 over key, type and value. The secret is 32
// random bytes made on first use and kept in its own file (mode 0600) beside
// the data, with a copy as "<key file>.bak" written once when the key is made;
// it is never logged. A missing or damaged key file falls back to the copy
// (and is put back from it on the next Save()). When both are missing, a new
// key is made and the values already saved read as missing. When one of them
// is there but damaged while saved values exist, no new key is made: the
// values read as missing and saves fail, so nothing signed with the old key is
// re-keyed away before someone can put the key back. Keys reach the disk with
// a Save(), never on Load().
class ProtectedStore final : public ValueStore {
public:
    // keyFile defaults to "install.key" in the folder of file.
    explicit ProtectedStore(std::filesystem::path file, std::filesystem::path keyFile = {});
    ~ProtectedStore() override;

    const std::filesystem::path& KeyFile() const { return keyFile_; }
    std::filesystem::path KeyBackupFile() const;

protected:
    void BeforeLoad() override;
    bool Verify(const std::string& key, const Value& value, const nlohmann::json& entry) const override;
    void Seal(const std::string& key, const Value& value, nlohmann::json& entry) const override;
    std::string EntryFault(const nlohmann::json& entry) const override;
    void AfterLoad(const std::vector<std::string>& unverified, bool dataFound) override;
    bool BeforeSave(std::string& error) override;

private:
    enum class KeyState {
        NotRead,
        Good,        // the key file
        FromBackup,  // the key file was missing or damaged; its copy was good
        Missing,     // neither exists: a new key
        Damaged,     // no usable key, nothing saved with the old one: a new key
        Held,        // no usable key, but values saved with it exist: no new key, no saves
    };

    void ReadKey();
    void EnsureKey();
    bool SignedDataExists() const;
    static std::string MacMessage(const std::string& key, const Value& value);

    std::filesystem::path keyFile_;
    std::array<unsigned char, 32> secret_{};
    KeyState keyState_ = KeyState::NotRead;
    bool keyOnDisk_ = false;
    bool keyBackupOnDisk_ = false;
    bool warnedHeld_ = false;
};

}  // namespace pulp
