#pragma once
// A preference store given the input as its file: it loads (falling back as it
// reports), saves, and a second store loads what was saved. Every key named
// in the input must read back as it did after the first load, by every getter,
// or a save loses or changes what the player had.
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzContent.h"
#include "platform/io/Preferences.h"

namespace pulp::fuzz {

inline const std::filesystem::path kSaveFolder = "/save";

struct Reading {
    bool has = false;
    int asInt = 0;
    float asFloat = 0.0f;
    std::string asString;

    bool operator==(const Reading& o) const {
        // Bitwise for floats, so a NaN that came back is still "the same".
        return has == o.has && asInt == o.asInt && std::memcmp(&asFloat, &o.asFloat, sizeof asFloat) == 0 &&
               asString == o.asString;
    }
};

inline Reading Read(const ValueStore& store, const std::string& key) {
    // Defaults no real value is likely to have, so "missing" shows as itself.
    return {store.HasKey(key), store.GetInt(key, -987654321), store.GetFloat(key, -9876.5f),
            store.GetString(key, "\x01missing")};
}

// The keys the input's file names, where it is JSON enough to name any.
inline std::vector<std::string> KeysIn(const std::string& bytes) {
    std::vector<std::string> keys;
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return keys;
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return keys;
    for (const auto& [key, entry] : values->items()) keys.push_back(key);
    return keys;
}

template <class Store>
void CheckSaveReadsBack(const std::uint8_t* data, std::size_t size, const std::filesystem::path& file,
                        const std::string& extraFile = {}, const std::string& extraBytes = {}) {
    auto& files = Content();
    files.Remove(kSaveFolder);
    files.AddFolder(kSaveFolder);
    const std::string bytes = Bytes(data, size);
    files.Add(file, bytes);
    if (!extraFile.empty()) files.Add(extraFile, extraBytes);
    const std::vector<std::string> keys = KeysIn(bytes);

    std::vector<Reading> first;
    {
        Store store(file);
        ExpectContentErrorsOnly([&] { store.Load(); });
        for (const auto& key : keys) first.push_back(Read(store, key));
        if (!store.Save()) {
            std::fprintf(stderr, "saving %s after loading it failed\n", file.string().c_str());
            std::abort();
        }
    }
    Store again(file);
    ExpectContentErrorsOnly([&] { again.Load(); });
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!(Read(again, keys[i]) == first[i])) {
            std::fprintf(stderr, "key \"%s\" reads differently after a save and a load\n", keys[i].c_str());
            std::abort();
        }
    }
}

}  // namespace pulp::fuzz
