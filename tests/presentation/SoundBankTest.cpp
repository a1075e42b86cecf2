// The game's sound bank has every sound the game can ask for: the names the
// code asks for (its one list), the voices with and without the female
// prefix, and the names the content carries (breakables' and weapons' sounds,
// the clips' sound events). It is the list its generator made, and each clip
// of it is a file among the content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "presentation/SoundBank.h"
#include "presentation/SoundNames.h"

namespace {

namespace fs = std::filesystem;
using pulp::Json;

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

// Every string value of `field` anywhere in the content's JSON, and every
// sound event's name ({"function": "PlaySFX", "string": NAME}).
void CollectContentNames(const Json& j, std::set<std::string>& effects) {
    if (j.is_object()) {
        for (const char* field : {"_breakSound", "_hitSound", "_dropSound"})
            if (j.contains(field) && j[field].is_string() && !j[field].get<std::string>().empty())
                effects.insert(j[field].get<std::string>());
        if (j.value("function", std::string()) == "PlaySFX" && j.contains("string") && j["string"].is_string())
            effects.insert(j["string"].get<std::string>());
        for (const auto& [key, value] : j.items()) CollectContentNames(value, effects);
    } else if (j.is_array()) {
        for (const auto& value : j) CollectContentNames(value, effects);
    }
}

std::set<std::string> Names(const std::vector<AudioClips>& table) {
    std::set<std::string> out;
    for (const AudioClips& e : table) out.insert(e.name);
    return out;
}

TEST(SoundBankTest, TheBankHoldsEverySoundTheCodeAndTheContentAskFor) {
    const fs::path assets = PULP_ASSETS_DIR;
    std::set<std::string> effects(Sounds::kAll.begin(), Sounds::kAll.end());
    for (const char* prefix : Voices::kPrefixes)
        for (const char* voice : Voices::kAll) effects.insert(std::string(prefix) + voice);
    std::set<std::string> fromContent;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".json" || entry.path().string().find("/sounds/") != std::string::npos) continue;
        CollectContentNames(ReadJson(entry.path()), fromContent);
    }
    EXPECT_TRUE(fromContent.contains("WoodBreak")) << "the content's own names were read";
    effects.insert(fromContent.begin(), fromContent.end());
    const std::set<std::string> tracks(Tracks::kAll.begin(), Tracks::kAll.end());

    pulp::Engine engine(assets);
    const pulp::Asset<SoundBank> bank = SoundBank::Find(engine, "sounds/Bank");
    ASSERT_TRUE(bank);
    const std::set<std::string> bankEffects = Names(bank->effects), bankMusic = Names(bank->music);
    for (const std::string& name : effects) EXPECT_TRUE(bankEffects.contains(name)) << "no effect \"" << name << "\"";
    for (const std::string& name : tracks) EXPECT_TRUE(bankMusic.contains(name)) << "no track \"" << name << "\"";

    // The bank is the generator's list, each name once, each clip a file.
    const Json list = ReadJson(assets / "sounds" / "Names.json");
    std::multiset<std::string> listed;
    for (const char* table : {"effects", "music"})
        for (const Json& e : list[table]) listed.insert(std::string(table) + ":" + e["name"].get<std::string>());
    std::multiset<std::string> banked;
    for (const AudioClips& e : bank->effects) banked.insert("effects:" + e.name);
    for (const AudioClips& e : bank->music) banked.insert("music:" + e.name);
    EXPECT_EQ(banked, listed);
    for (const auto* table : {&bank->effects, &bank->music})
        for (const AudioClips& e : *table) {
            EXPECT_FALSE(e.clip.empty()) << e.name;
            // Runs without a device keep a voice busy as long as its clip lasts.
            ASSERT_EQ(e.length.size(), e.clip.size()) << e.name;
            for (float seconds : e.length) EXPECT_GT(seconds, 0.01f) << e.name;
            for (const std::string& clip : e.clip) EXPECT_TRUE(fs::exists(assets / clip)) << e.name << ": " << clip;
        }
}

}  // namespace
