/*
 * Keeps typed values in memory as a key-to-value map and moves them to and from a versioned JSON
 * file through the file service. Load reads the file, falls back to its ".bak" copy and then to an
 * empty map; Save writes the whole map and makes the previous file the backup if that one was
 * sound. Derived stores step in through hooks: BeforeLoad, Verify and AfterLoad around reading,
 * BeforeSave and Seal around writing. ProtectedStore uses them to put a MAC on each value under an
 * install key, so the key must be settled before a value is verified or sealed.
 */
#include "platform/io/Preferences.h"

#include <sodium.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/StdGaps.h"

namespace pulp {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Parse refuses a file with another number, so raising this turns existing saves into unusable
// files unless Parse also learns to accept the old one.
constexpr int kFileVersion = 1;
// Saves are a few kilobytes; anything this big is not ours.
constexpr std::uintmax_t kMaxFileSize = 4u << 20;

// Adds to the whole name rather than replacing the extension: "a.json" becomes "a.json.bak".
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// A whole save file through the file service.
FileRead ReadSave(const fs::path& path) {
    FileRead read = Files().ReadFile(path);
    // The limit is 4 << 20 = 4,194,304 bytes, and a file of exactly that size still passes. A
    // larger one counts as Failed, not Missing, so Load treats it as a damaged save and turns to
    // the backup instead of taking this for a fresh install.
    if (read.status == FileRead::Status::Read && read.bytes.size() > kMaxFileSize) {
        read.status = FileRead::Status::Failed;
        read.bytes.clear();
        read.error = "is too large to be a save";
    }
    return read;
}

// Building a json string doesn't check its bytes; dump() does, and throws on invalid UTF-8. The
// text it makes is thrown away, only the exception matters.
bool IsValidUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

// The order must match the alternatives of Value, since WriteAll passes value.index() here. Parse
// compares against the same three words, so changing one makes files already written unusable.
const char* TypeName(std::size_t index) {
    static constexpr const char* names[] = {"int", "float", "string"};
    return names[index];
}

// "OC, DIFF, CH7", cut short when a whole save fails.
std::string ListKeys(const std::vector<std::string>& keys) {
    constexpr std::size_t shown = 8;
    std::string text;
    for (std::size_t i = 0; i < keys.size() && i < shown; ++i) {
        if (i) text += ", ";
        text += '"' + keys[i] + '"';
    }
    // With 10 keys the first eight are listed, followed by " and 2 more".
    if (keys.size() > shown) text += " and " + std::to_string(keys.size() - shown) + " more";
    return text;
}

std::string CountOf(std::size_t n, std::string_view thing) {
    return std::to_string(n) + " " + std::string(thing) + (n == 1 ? "" : "s");
}

// The shortest decimal that reads back as the same float, so the file shows
// 0.1 rather than 0.10000000149011612.
double FloatForJson(float value) {
    // The float is written as its shortest text and read back as a double, which is what the JSON
    // then holds. The result must turn into the very same float on loading, because
    // ProtectedStore's MAC covers the float's bits. That is also why the sign is compared on its
    // own: -0.0 equals 0.0 but has different bits.
    char text[32];
    const auto [end, ec] = ToChars(text, text + sizeof text, value);
    if (ec != std::errc()) return value;
    double shortest = 0.0;
    const auto parsed = FromChars(text, end, shortest);
    // FLT_MAX's shortest form lies just above FLT_MAX as a double; the loader
    // rightly refuses anything beyond the float range, so keep such values exact.
    if (parsed.ec != std::errc() || std::fabs(shortest) > std::numeric_limits<float>::max() ||
        static_cast<float>(shortest) != value || std::signbit(shortest) != std::signbit(value))
        return value;
    return shortest;
}

// Fixed-width little-endian, so the bytes under the MAC don't depend on the machine.
void AppendU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void AppendU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing NUL, so 32 bytes need room for 65 characters; the NUL
    // is dropped again below.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

// Exactly `size` bytes from hex text; anything else (stray characters, wrong
// length) is a failure.
bool FromHex(std::string_view text, unsigned char* bytes, std::size_t size) {
    if (text.size() != size * 2) return false;
    std::size_t written = 0;
    const char* end = nullptr;
    // With no characters to ignore, decoding stops at the first one that isn't a hex digit and can
    // still report success. The check on `end` and `written` below catches that. Bytes may already
    // have been written when this returns false, so callers must not use the buffer then.
    if (sodium_hex2bin(bytes, size, text.data(), text.size(), nullptr, &written, &end) != 0) return false;
    return written == size && end == text.data() + text.size();
}

// The key file is saved with a newline after its 64 digits, and FromHex insists on the exact
// length, so the 65 characters have to be cut to 64 first.
std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return text;
}

bool SodiumReady() {
    // sodium_init gives 0 the first time, 1 when it was already done and a negative number on
    // failure, so both 0 and 1 mean ready. The static keeps the answer, so a failure is not tried
    // again in this process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

fs::path DefaultSaveFolder() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && fs::path(data).is_absolute())
        return fs::path(data) / "pulpstreet";
    // Without a usable XDG_DATA_HOME, a HOME of /home/me gives /home/me/.local/share/pulpstreet.
    // An empty variable counts as unset; with neither, the folder is relative to the working
    // folder.
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "pulpstreet";
    return fs::path(".") / "pulpstreet-data";
}

// ---------------------------------------------------------------- ValueStore

struct ValueStore::Parsed {
    std::string error;  // empty when the file is usable
    std::map<std::string, Value> values;
    // Keys whose values Verify refused. They are left out of `values`, so they read as missing,
    // and the next successful save writes the file without them.
    std::vector<std::string> unverified;

    bool Good() const { return error.empty(); }
    // Good enough to become the backup: usable and every value believed.
    bool Clean() const { return error.empty() && unverified.empty(); }
};

ValueStore::ValueStore(fs::path file) : file_(std::move(file)) {}

ValueStore::~ValueStore() = default;

fs::path ValueStore::BackupFile() const { return WithSuffix(file_, ".bak"); }

std::string ValueStore::FileName() const { return file_.filename().string(); }

// This and the two hooks below are the plain store's answers: each well-formed entry is believed,
// nothing is added on writing, and no extra field can be at fault.
bool ValueStore::Verify(const std::string&, const Value&, const json&) const { return true; }

void ValueStore::Seal(const std::string&, const Value&, json&) const {}

std::string ValueStore::EntryFault(const json&) const { return {}; }

// Load, WriteAll and VerifiedValuesOnDisk parse through here, so an exception from Parse or from a
// derived store's hooks becomes an ordinary error text they can act on.
ValueStore::Parsed ValueStore::ParseSafely(const std::string& bytes) const {
    try {
        return Parse(bytes);
    } catch (const std::exception& e) {
        // Whatever the bytes are, they are only unusable: never a reason to stop a load or a save.
        Parsed parsed;
        parsed.error = std::string("can't be read (") + e.what() + ")";
        return parsed;
    }
}

// The file: {"version": 1, "values": {"<key>": {"type": "int", "value": 3}, ...}}
// Any fault of shape makes the whole file unusable; only a value that fails
// Verify() is dropped on its own.
ValueStore::Parsed ValueStore::Parse(const std::string& bytes) const {
    Parsed parsed;
    json doc;
    try {
        doc = json::parse(bytes);
    } catch (const json::exception& e) {
        // Any refusal counts, not only syntax: a number beyond a double (1e999)
        // is reported as out of range.
        parsed.error = bytes.empty() ? "is empty" : std::string("is not valid JSON (") + e.what() + ")";
        return parsed;
    }
    if (!doc.is_object()) {
        parsed.error = "is not a JSON object";
        return parsed;
    }
    const auto version = doc.find("version");
    // The number must be a JSON integer: 1 passes, while 1.0 and "1" are refused. The type is
    // checked first because get() would convert 1.0 without complaint.
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != kFileVersion) {
        parsed.error = "has no known \"version\"";
        return parsed;
    }
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        parsed.error = "has no \"values\" object";
        return parsed;
    }
    for (const auto& [key, entry] : values->items()) {
        const std::string where = "value \"" + key + "\" ";
        if (!entry.is_object()) {
            parsed.error = where + "is not an object";
            return parsed;
        }
        const auto type = entry.find("type");
        const auto raw = entry.find("value");
        if (type == entry.end() || !type->is_string() || raw == entry.end()) {
            parsed.error = where + "needs a \"type\" and a \"value\"";
            return parsed;
        }
        // Asked before the value is read, so a fault found by the derived store rejects the whole
        // file, and Load can then try the backup. A value that merely fails Verify further down
        // costs only itself.
        if (std::string fault = EntryFault(entry); !fault.empty()) {
            parsed.error = where + fault;
            return parsed;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        Value value;
        if (typeName == "int") {
            // Numbers written as 5.0 or beyond the int range are not ints.
            bool fits = false;
            // The library counts unsigned numbers as integers too, so they are tested first. Read
            // as signed, 18446744073709551615 would wrap to -1 and slip through the range check. A
            // plain 3 takes this branch and -3 the next one.
            if (raw->is_number_unsigned()) {
                fits = raw->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
            } else if (raw->is_number_integer()) {
                const auto n = raw->get<std::int64_t>();
                fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
            }
            if (!fits) {
                parsed.error = where + "is not an int";
                return parsed;
            }
            value = static_cast<int>(raw->get<std::int64_t>());
        } else if (typeName == "float") {
            // NaN stands in for anything that isn't a number, so the one finiteness test below
            // refuses both cases. The range test has to come before the cast: 1e39 is a fine
            // double but has no float to become.
            const double d = raw->is_number() ? raw->get<double>() : std::numeric_limits<double>::quiet_NaN();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                parsed.error = where + "is not a float";
                return parsed;
            }
            value = static_cast<float>(d);
        } else if (typeName == "string") {
            if (!raw->is_string()) {
                parsed.error = where + "is not a string";
                return parsed;
            }
            value = raw->get<std::string>();
        } else {
            parsed.error = where + "has an unknown type";
            return parsed;
        }
        if (Verify(key, value, entry))
            parsed.values.emplace(key, std::move(value));
        else
            parsed.unverified.push_back(key);
    }
    return parsed;
}

// Counts the values that verify with the key now in secret_, which lets ReadKey compare two keys.
// The backup is consulted only when the main file is missing or unusable; a usable main file in
// which nothing verifies gives 0 straight away.
std::size_t ValueStore::VerifiedValuesOnDisk() const {
    for (const fs::path& path : {file_, BackupFile()}) {
        const FileRead read = ReadSave(path);
        if (read.status != FileRead::Status::Read) continue;
        const Parsed parsed = ParseSafely(read.bytes);
        if (parsed.Good()) return parsed.values.size();
    }
    return 0;
}

LoadedFrom ValueStore::Load() {
    try {
        // Must come before any parsing: ProtectedStore reads its key here, and Verify checks the
        // entries with it.
        BeforeLoad();
        const FileRead main = ReadSave(file_);
        Parsed parsed;
        if (main.status == FileRead::Status::Read) {
            parsed = ParseSafely(main.bytes);
        } else {
            parsed.error = main.status == FileRead::Status::Missing ? "is missing" : main.error;
        }

        LoadedFrom from = LoadedFrom::File;
        // True for a file that exists but can't be read or parsed, too. It separates a damaged
        // save, which gets a warning, from a fresh install, which gets none, and AfterLoad uses it
        // to tell a lost key from one not made yet.
        bool dataFound = main.status != FileRead::Status::Missing;
        if (!parsed.Good()) {
            const FileRead backup = ReadSave(BackupFile());
            dataFound = dataFound || backup.status != FileRead::Status::Missing;
            Parsed fallback;
            if (backup.status == FileRead::Status::Read) fallback = ParseSafely(backup.bytes);
            if (backup.status == FileRead::Status::Read && fallback.Good()) {
                Log::Warning(FileName() + " " + parsed.error + "; using the backup " +
                             BackupFile().filename().string());
                from = LoadedFrom::Backup;
                parsed = std::move(fallback);
            } else if (!dataFound) {
                from = LoadedFrom::Nothing;  // a fresh install: nothing to say
                parsed = Parsed{};
            } else {
                const std::string backupState = backup.status == FileRead::Status::Missing ? "there is no backup"
                                                : backup.status == FileRead::Status::Failed
                                                    ? "the backup " + backup.error
                                                    : "the backup " + fallback.error;
                Log::Warning(FileName() + " " + parsed.error + " and " + backupState + "; starting from defaults");
                from = LoadedFrom::Defaults;
                parsed = Parsed{};
            }
        }
        // The map is replaced only once the source is settled, so values from the file and from
        // the backup are never mixed. After this the store counts as unchanged, even when it came
        // from the backup or starts empty.
        values_ = std::move(parsed.values);
        dirty_ = false;
        AfterLoad(parsed.unverified, dataFound);
        return from;
    } catch (const std::exception& e) {
        // Nothing above should throw; if it does, the game still starts.
        Log::Warning(FileName() + " could not be loaded (" + e.what() + "); starting from defaults");
        values_.clear();
        dirty_ = false;
        return LoadedFrom::Defaults;
    }
}

bool ValueStore::Save() {
    std::string error;
    try {
        // BeforeSave runs first and can veto: when it returns false, WriteAll is not called and no
        // file of values is touched. A failure leaves dirty_ as it was, so the changes still count
        // as unsaved and a later Save can write them.
        if (BeforeSave(error) && WriteAll(error)) {
            dirty_ = false;
            return true;
        }
    } catch (const std::exception& e) {
        error = FileName() + " was not saved (" + e.what() + ")";
        Log::Warning(error);
    }
    ++failedSaves_;
    lastSaveError_ = error;
    return false;
}

bool ValueStore::WriteAll(std::string& failure) {
    json entries = json::object();
    for (const auto& [key, value] : values_) {
        json entry = {{"type", TypeName(value.index())}};
        if (const float* f = std::get_if<float>(&value))
            entry["value"] = FloatForJson(*f);
        else
            std::visit([&entry](const auto& v) { entry["value"] = v; }, value);
        // Sealed from the value in memory, not from the JSON just built, so what was written must
        // read back as exactly that value or Verify will refuse it on the next load.
        Seal(key, value, entry);
        entries[key] = std::move(entry);
    }
    const json doc = {{"version", kFileVersion}, {"values", std::move(entries)}};
    const std::string bytes = doc.dump(2) + "\n";

    const fs::path folder = file_.parent_path();
    std::string error;
    if (!Files().CreateFolders(folder, error)) {
        failure = FileName() + " was not saved: can't create the folder " + folder.string() + " (" + error + ")";
        Log::Warning(failure);
        return false;
    }

    // Read before it is replaced: it becomes the backup, but only when it is
    // good, so a damaged file never pushes out the last good copy.
    const FileRead current = ReadSave(file_);
    if (!Files().WriteFile(file_, bytes, error)) {
        failure = FileName() + " was not saved: " + error;
        Log::Warning(failure);
        return false;
    }
    // After saving A and then B, the file holds B and the backup A. The first save has no earlier
    // file and so makes no backup. A file with unverified values isn't Clean either, so the older
    // backup stays. By now the new file is in place, which is why a failed backup is only a
    // warning.
    if (current.status == FileRead::Status::Read && ParseSafely(current.bytes).Clean() &&
        !Files().WriteFile(BackupFile(), current.bytes, error))
        Log::Warning(FileName() + ": the backup was not updated: " + error);
    return true;
}

// The getters don't convert: a key holding the float 2.0 gives `def` here, although HasKey says it
// exists.
int ValueStore::GetInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float ValueStore::GetFloat(const std::string& key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string ValueStore::GetString(const std::string& key, std::string def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

bool ValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// Bare values without type or MAC. Floats go in as they are, so 0.1f appears as
// 0.10000000149011612, unlike in the saved file.
nlohmann::json ValueStore::Values() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& entry : values_) std::visit([&](const auto& v) { values[entry.first] = v; }, entry.second);
    return values;
}

void ValueStore::Set(const std::string& key, Value value) {
    // dump() throws on invalid UTF-8, so a single bad key let in here would make all later saves
    // fail.
    if (!IsValidUtf8(key)) {
        Log::Warning(FileName() + ": refused a key that is not valid UTF-8");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
        // Set only on a real change, so storing the same value again leaves nothing to save. A
        // change of type counts as one: the int 1 and the float 1.0 are different Values.
        dirty_ = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

void ValueStore::SetInt(const std::string& key, int value) { Set(key, value); }

void ValueStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity. The library would write null, and Parse would then reject the
    // whole file over that one entry.
    if (!std::isfinite(value)) {
        Log::Warning(FileName() + ": refused a value for \"" + key + "\" that is not a finite number");
        return;
    }
    Set(key, value);
}

void ValueStore::SetString(const std::string& key, std::string value) {
    if (!IsValidUtf8(value)) {
        Log::Warning(FileName() + ": refused a value for \"" + key + "\" that is not valid UTF-8");
        return;
    }
    Set(key, std::move(value));
}

void ValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void ValueStore::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

// ----------------------------------------------------------- PreferenceStore

PreferenceStore::PreferenceStore(fs::path file) : ValueStore(std::move(file)) {}

// ------------------------------------------------------------ ProtectedStore

ProtectedStore::ProtectedStore(fs::path file, fs::path keyFile)
    : ValueStore(std::move(file)), keyFile_(std::move(keyFile)) {
    // Without a path of its own the key sits beside the save file. File() can be used here because
    // the base class is already constructed.
    if (keyFile_.empty()) keyFile_ = File().parent_path() / SaveFiles::InstallKey;
}

// sodium_memzero is used because a compiler may drop an ordinary clearing of memory that is about
// to go away.
ProtectedStore::~ProtectedStore() { sodium_memzero(secret_.data(), secret_.size()); }

fs::path ProtectedStore::KeyBackupFile() const { return WithSuffix(keyFile_, ".bak"); }

bool ProtectedStore::SignedDataExists() const {
    // A file that exists but can't be read counts as well, since it may hold values signed with
    // the lost key.
    return ReadSave(File()).status != FileRead::Status::Missing ||
           ReadSave(BackupFile()).status != FileRead::Status::Missing;
}

void ProtectedStore::ReadKey() {
    // Load and Save both catch this: a load starts from defaults, a save is reported as failed.
    if (!SodiumReady()) throw std::runtime_error("libsodium failed to start");
    // Decodes straight into secret_, so after a failure its old content may be partly overwritten.
    // The code below therefore either restores secret_ from `own` or fills it anew.
    const auto readKey = [this](const fs::path& path, FileRead& read) {
        read = ReadSave(path);
        return read.status == FileRead::Status::Read && FromHex(TrimSpace(read.bytes), secret_.data(), secret_.size());
    };
    FileRead main;
    FileRead backup;
    if (readKey(keyFile_, main)) {
        keyState_ = KeyState::Good;
        keyOnDisk_ = true;
        keyBackupOnDisk_ = true;
        // A key that reads but is not the one in the copy (a flipped digit):
        // the one the saved values verify with wins, and the other is put right.
        std::array<unsigned char, 32> own = secret_;
        backup = ReadSave(KeyBackupFile());
        if (backup.status != FileRead::Status::Read ||
            !FromHex(TrimSpace(backup.bytes), secret_.data(), secret_.size())) {
            secret_ = own;
            keyBackupOnDisk_ = false;
        } else if (secret_ != own) {
            // Here secret_ is the copy's key, so this counts what the copy verifies; after the
            // swap the same call counts for the main key. If the copy verifies 12 values and the
            // main key none, the copy wins and the key file is marked for rewriting. A tie, such
            // as 0 to 0 with nothing saved yet, keeps the main key and has the copy rewritten.
            const std::size_t withCopy = VerifiedValuesOnDisk();
            std::swap(secret_, own);
            if (withCopy > VerifiedValuesOnDisk()) {
                std::swap(secret_, own);
                keyState_ = KeyState::FromBackup;
                keyOnDisk_ = false;
            } else {
                keyBackupOnDisk_ = false;
            }
        }
        // `own` now holds the losing key or a duplicate of the one in use, so it is wiped as the
        // destructor wipes secret_.
        sodium_memzero(own.data(), own.size());
        // A key restored by hand may have lost its mode; keep it private.
        Files().KeepPrivate(keyFile_);
        return;
    }
    if (readKey(KeyBackupFile(), backup)) {
        // secret_ already holds the copy's key. Marking only the main file as absent makes the
        // next BeforeSave write it again from the copy.
        keyState_ = KeyState::FromBackup;
        keyOnDisk_ = false;
        keyBackupOnDisk_ = true;
        return;
    }
    keyOnDisk_ = false;
    keyBackupOnDisk_ = false;
    // At least one of the two files exists but gave no usable key when this is false. Then signed
    // data decides: with some on disk the state is Held, which blocks saving; with none there is
    // nothing to lose, and a new key may replace the damaged one.
    const bool nothingThere = main.status == FileRead::Status::Missing && backup.status == FileRead::Status::Missing;
    if (nothingThere)
        keyState_ = KeyState::Missing;
    else
        keyState_ = SignedDataExists() ? KeyState::Held : KeyState::Damaged;
    // In the Missing and Damaged states this becomes the new install key, written by the next
    // save. When Held it stays in memory, because BeforeSave refuses before reaching the key
    // files.
    randombytes_buf(secret_.data(), secret_.size());
}

void ProtectedStore::EnsureKey() {
    // For a Save without a Load before it. Once a load has read the key this returns at once, so
    // the two warnings below don't repeat what AfterLoad already said.
    if (keyState_ != KeyState::NotRead) return;
    ReadKey();
    const std::string keyName = keyFile_.filename().string();
    if (keyState_ == KeyState::Damaged) Log::Warning(keyName + " is damaged; made a new install key");
    if (keyState_ == KeyState::FromBackup) Log::Warning(keyName + " is missing or damaged; using its backup");
}

void ProtectedStore::BeforeLoad() {
    // Read again on each load, not just the first, so a good key put back while the game runs is
    // noticed and lifts the Held state.
    ReadKey();
    warnedHeld_ = false;
}

void ProtectedStore::AfterLoad(const std::vector<std::string>& unverified, bool dataFound) {
    // A tail for the warnings below, empty when nothing was lost. With two values it reads: , so 2
    // saved values can't be verified and read as missing: "OC", "CH7".
    const std::string lost = unverified.empty() ? std::string()
                                                : ", so " + CountOf(unverified.size(), "saved value") +
                                                      " can't be verified and read as missing: " +
                                                      ListKeys(unverified);
    const std::string keyName = keyFile_.filename().string();
    // A missing key matters only if there was data to go with it. On a fresh install dataFound is
    // false and no value is unverified, so none of these branches logs anything.
    if (keyState_ == KeyState::Missing && dataFound) {
        Log::Warning(FileName() + ": the install key " + keyName + " and its backup are missing; made a new one" +
                     lost);
    } else if (keyState_ == KeyState::Damaged) {
        Log::Warning(keyName + " is damaged; made a new install key" + lost);
    } else if (keyState_ == KeyState::Held) {
        warnedHeld_ = true;
        Log::Warning(keyName + " and its backup are damaged" + lost + "; " + FileName() +
                     " and the key are left untouched and nothing more is saved, so putting back a good " +
                     keyName + " restores them");
    } else if (keyState_ == KeyState::FromBackup) {
        Log::Warning(keyName + " is missing or damaged; using its backup " + KeyBackupFile().filename().string() +
                     (unverified.empty() ? std::string()
                                         : "; " + CountOf(unverified.size(), "value") +
                                               " failed verification and read as missing: " + ListKeys(unverified)));
    } else if (!unverified.empty()) {
        Log::Warning(FileName() + ": " + CountOf(unverified.size(), "value") +
                     " failed verification and read as missing: " + ListKeys(unverified));
    }
}

bool ProtectedStore::BeforeSave(std::string& failure) {
    EnsureKey();
    if (keyState_ == KeyState::Held) {
        failure = FileName() + " was not saved: " + keyFile_.filename().string() +
                  " is damaged and the saved values were signed with it";
        // Each refused save sets `failure`, but the log gets one line per load at most; AfterLoad
        // may already have written it.
        if (!warnedHeld_) Log::Warning(failure);
        warnedHeld_ = true;
        return false;
    }
    if (keyOnDisk_ && keyBackupOnDisk_) return true;
    // The key and its copy go to disk before any value sealed with it.
    const std::string text = Hex(secret_.data(), secret_.size()) + "\n";
    std::string error;
    if (!Files().CreateFolders(keyFile_.parent_path(), error)) {
        failure = FileName() + " was not saved: the install key can't be written: " + error;
        Log::Warning(failure);
        return false;
    }
    // Only the file that is absent or wrong is rewritten. The key file comes first, and failing to
    // write it stops the save, since values sealed with a key that exists only in memory could not
    // be verified after a restart.
    if (!keyOnDisk_) {
        if (!Files().WriteFile(keyFile_, text, error)) {
            failure = FileName() + " was not saved: the install key can't be written: " + error;
            Log::Warning(failure);
            return false;
        }
        keyOnDisk_ = true;
    }
    if (!keyBackupOnDisk_) {
        // The values are still safe with the key file alone; try again next save.
        if (Files().WriteFile(KeyBackupFile(), text, error))
            keyBackupOnDisk_ = true;
        else
            Log::Warning(keyFile_.filename().string() + ": its backup was not written: " + error);
    }
    return true;
}

std::string ProtectedStore::EntryFault(const json& entry) const {
    // A missing mac is a value added by hand (it reads as missing); a mac that
    // is not 64 hex digits is a damaged file.
    const auto mac = entry.find("mac");
    // No fault here, but Verify then refuses the entry, so only this value is dropped. This method
    // judges the form of the MAC; whether it matches is left to Verify.
    if (mac == entry.end()) return {};
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> bytes{};
    if (!mac->is_string() || !FromHex(mac->get_ref<const std::string&>(), bytes.data(), bytes.size()))
        return "has a damaged \"mac\"";
    return {};
}

// For the key "OC" with the int 3, the fixed text and its NUL are followed by the length 2 in
// eight bytes, "OC", the digit '0' for the type, and 03 00 00 00. Changing any of these bytes, or
// the order of Value's alternatives, makes the MACs already saved stop matching.
std::string ProtectedStore::MacMessage(const std::string& key, const Value& value) {
    // Length-prefixed fields, so no two (key, type, value) give the same bytes.
    std::string message = "pulpstreet protected value 1";
    message.push_back('\0');
    AppendU64(message, key.size());
    message += key;
    message.push_back(static_cast<char>('0' + value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        AppendU32(message, static_cast<std::uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
        // The exact bits rather than a decimal text, so the MAC doesn't depend on how the number
        // was printed.
        AppendU32(message, BitCast<std::uint32_t>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        AppendU64(message, s.size());
        message += s;
    }
    return message;
}

void ProtectedStore::Seal(const std::string& key, const Value& value, json& entry) const {
    // The MAC covers key, type and value but not the JSON text around them, so a file that was
    // only re-indented still verifies, while a MAC copied to another key does not.
    const std::string message = MacMessage(key, value);
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    crypto_auth_hmacsha256(mac.data(), reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                           secret_.data());
    entry["mac"] = Hex(mac.data(), mac.size());
}

bool ProtectedStore::Verify(const std::string& key, const Value& value, const json& entry) const {
    const auto stored = entry.find("mac");
    if (stored == entry.end() || !stored->is_string()) return false;
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    if (!FromHex(stored->get_ref<const std::string&>(), mac.data(), mac.size())) return false;
    const std::string message = MacMessage(key, value);
    // The library recomputes the MAC with secret_ and compares it in constant time; 0 means a
    // match. A false from here sends the key to Parse's unverified list.
    return crypto_auth_hmacsha256_verify(mac.data(), reinterpret_cast<const unsigned char*>(message.data()),
                                         message.size(), secret_.data()) == 0;
}

}  // namespace pulp
