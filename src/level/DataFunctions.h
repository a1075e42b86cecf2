#pragma once
// The one way game code reaches saved data. Progress and currency go to the
// protected store; the few presentation keys (stage choice and locks, the
// one-time gift, the completion counter) go to the plain store.
//
// The app binds the stores once they are loaded. Until then (and in tests that
// bind nothing) reads give 0 / the default / false and writes are dropped, with
// one warning per store until something is bound.
//
// Writes go through to disk at once: a phone may kill the game at any moment,
// and progress must survive that. A write that changes nothing touches nothing.
// Writes that belong together (the oranges and the unlock at the end of a
// level) go inside a Batch: they reach the disk as one save of each store,
// so a kill keeps all of them or none.
#include <string>
#include <string_view>

#include "platform/core/Bindings.h"
#include "platform/io/Preferences.h"
#include "platform/io/ProtectedValue.h"

class DataFunctions {
public:
    static void Bind(pulp::ProtectedStore* store);
    static pulp::ProtectedStore* Bound();
    static void BindPlain(pulp::PreferenceStore* store);
    static pulp::PreferenceStore* Plain();

    // Protected store.
    static void SaveData(pulp::ProtectedString key, pulp::ProtectedInt value);
    static void SaveData(pulp::ProtectedString key, pulp::ProtectedFloat value);
    // 0 when the key is missing, failed verification, or holds the other type.
    static int GetIntData(pulp::ProtectedString key);
    // The same with the value a missing key stands for (a setting that is on
    // until the player switches it off).
    static int GetIntData(pulp::ProtectedString key, int whenMissing);
    static float GetFloatData(pulp::ProtectedString key);
    static bool HasData(pulp::ProtectedString key);
    static void DeleteAll();
    // The stored difficulty ("DIFF") as an index into the difficulty lists.
    static int StoredDifficulty();

    // While one lives (they nest), writes stay in memory; the last one to end
    // saves the protected store, then the plain one, each once and only if changed.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Plain store.
    static void SavePlainData(std::string_view key, int value);
    static int GetPlainIntData(std::string_view key, int def = 0);
    static bool HasPlainData(std::string_view key);
    // An accessibility option (Config::PP_ScreenShake and the others): on
    // or off, as stored or, never saved, as Config::OptionOnByDefault says.
    static bool OptionOn(std::string_view key);
    // The player's keys and gamepad buttons, kept in the plain store.
    static void SaveBindings(const pulp::Bindings& bindings);
};
