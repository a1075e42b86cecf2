/*
 * Static access to two bound stores: a protected one for progress and a plain one for choices and
 * options. Each write goes to its store and is then saved at once if it changed something, unless
 * a Batch is alive, in which case saving waits for the outermost one to end. With no store bound,
 * reads give the default and writes are dropped, with one warning per store.
 */
#include "level/DataFunctions.h"

#include "level/Config.h"

#include "platform/io/Log.h"

namespace {

pulp::ProtectedStore* g_protected = nullptr;
pulp::PreferenceStore* g_plain = nullptr;
bool g_warnedProtected = false;
bool g_warnedPlain = false;
// Number of Batch objects alive; saving is held back while it is above zero.
int g_batchDepth = 0;

void WarnDropped(bool& warned, std::string_view store, const std::string& key) {
    if (warned) return;
    warned = true;
    pulp::Log::Warning("DataFunctions: no " + std::string(store) + " store is bound; dropped the write of \"" + key +
                       "\" (later writes are dropped quietly)");
}

// Save only when the write changed something, so menus that re-write the same
// value every time they open don't hit the disk.
void WriteThrough(pulp::ValueStore& store) {
    // Skipping the save loses nothing during a batch: the store stays dirty, and the last Batch
    // destructor calls this again.
    if (g_batchDepth == 0 && store.IsDirty()) store.Save();
}

}  // namespace

DataFunctions::Batch::Batch() { ++g_batchDepth; }

DataFunctions::Batch::~Batch() {
    // Only the outermost batch saves: with two nested, the inner takes the depth from 2 to 1 and
    // returns, the outer takes it to 0 and goes on.
    if (--g_batchDepth != 0) return;
    // Progress first: the plain store holds only counters and choices.
    if (g_protected) WriteThrough(*g_protected);
    if (g_plain) WriteThrough(*g_plain);
}

// Keeps a bare pointer and never deletes it, so the store must outlive its use here or be replaced
// by binding null. Binding also re-arms the warning, so a later unbound spell is reported again.
void DataFunctions::Bind(pulp::ProtectedStore* store) {
    g_protected = store;
    g_warnedProtected = false;
}

pulp::ProtectedStore* DataFunctions::Bound() { return g_protected; }

void DataFunctions::BindPlain(pulp::PreferenceStore* store) {
    g_plain = store;
    g_warnedPlain = false;
}

pulp::PreferenceStore* DataFunctions::Plain() { return g_plain; }

void DataFunctions::SaveData(pulp::ProtectedString key, pulp::ProtectedInt value) {
    // Converted once, as the text is needed for either the warning or the write.
    const std::string plainKey = key;
    if (!g_protected) return WarnDropped(g_warnedProtected, "protected", plainKey);
    g_protected->SetInt(plainKey, value);
    WriteThrough(*g_protected);
}

void DataFunctions::SaveData(pulp::ProtectedString key, pulp::ProtectedFloat value) {
    const std::string plainKey = key;
    if (!g_protected) return WarnDropped(g_warnedProtected, "protected", plainKey);
    g_protected->SetFloat(plainKey, value);
    WriteThrough(*g_protected);
}

int DataFunctions::GetIntData(pulp::ProtectedString key) { return g_protected ? g_protected->GetInt(key, 0) : 0; }

// The caller's default also covers an unbound store, so a missing key and a missing store look the
// same; HasData gives false for both.
int DataFunctions::GetIntData(pulp::ProtectedString key, int whenMissing) {
    return g_protected ? g_protected->GetInt(key, whenMissing) : whenMissing;
}

float DataFunctions::GetFloatData(pulp::ProtectedString key) {
    return g_protected ? g_protected->GetFloat(key, 0.0f) : 0.0f;
}

bool DataFunctions::HasData(pulp::ProtectedString key) { return g_protected && g_protected->HasKey(key); }

// Clears the protected store only; options and controls in the plain store survive. Inside a Batch
// the save waits like any other.
void DataFunctions::DeleteAll() {
    if (!g_protected) return WarnDropped(g_warnedProtected, "protected", "every key");
    g_protected->DeleteAll();
    WriteThrough(*g_protected);
}

void DataFunctions::SavePlainData(std::string_view key, int value) {
    const std::string plainKey(key);
    if (!g_plain) return WarnDropped(g_warnedPlain, "plain", plainKey);
    g_plain->SetInt(plainKey, value);
    WriteThrough(*g_plain);
}

void DataFunctions::SaveBindings(const pulp::Bindings& bindings) {
    if (!g_plain) return WarnDropped(g_warnedPlain, "plain", "the controls");
    bindings.Store(*g_plain);
    WriteThrough(*g_plain);
}

int DataFunctions::GetPlainIntData(std::string_view key, int def) {
    return g_plain ? g_plain->GetInt(std::string(key), def) : def;
}

bool DataFunctions::OptionOn(std::string_view key) {
    // A key never saved falls back to its own default: "Shake" reads as 1, so on, and "LargeText"
    // as 0, so off. Any stored value but 0 counts as on.
    return GetPlainIntData(key, Config::OptionOnByDefault(key) ? 1 : 0) != 0;
}

bool DataFunctions::HasPlainData(std::string_view key) { return g_plain && g_plain->HasKey(std::string(key)); }

// A missing value reads as 0, Easy, and one out of range is clamped, so 9 reads as 3, Insane. The
// result can index the difficulty lists directly.
int DataFunctions::StoredDifficulty() { return Config::DifficultyIndex(GetIntData(Config::PP_Diffuculty)); }
