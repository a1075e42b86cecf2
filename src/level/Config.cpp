/*
 * Builds the composed storage keys and the weapon paths, and keeps difficulty numbers within their
 * lists. Functions that take a difficulty pass it through DifficultyIndex before indexing. The key
 * formats are what saved data is found by, so changing one orphans the values stored under it.
 */
#include "level/Config.h"

#include <algorithm>

namespace {

// Reserves the full length first, so the two appends need no further allocation.
std::string Join(std::string_view a, std::string_view b) {
    std::string key;
    key.reserve(a.size() + b.size());
    key.append(a).append(b);
    return key;
}

}  // namespace

int Config::DifficultyIndex(int difficulty) {
    // -1 becomes 0 and 7 becomes 3. The prefix and multiplier lists are indexed with this result
    // too, so they must stay as long as Diffuculties.
    return std::clamp(difficulty, 0, static_cast<int>(Diffuculties.size()) - 1);
}

std::string_view Config::DifficultyName(int difficulty) { return Diffuculties[DifficultyIndex(difficulty)]; }

float Config::DifficultyMultiplier(int difficulty) { return DiffucultyMultiplayers[DifficultyIndex(difficulty)]; }

std::string Config::UnlockedLevelKey(int difficulty) {
    return Join(PP_CityLevel_Index, LevelDiffucultyPrefix[DifficultyIndex(difficulty)]);
}

std::string Config::BestRankKey(int level, int difficulty) {
    // Level 12 on Hard (2) gives "Rank12h"; on Easy the prefix is empty, leaving "Rank12".
    return Join(Join(PP_BestRank, std::to_string(level)), LevelDiffucultyPrefix[DifficultyIndex(difficulty)]);
}

std::string Config::CharacterUnlockKey(int characterId) { return Join(PP_Character, std::to_string(characterId)); }

std::string Config::HealthUpgradeKey(int characterId) {
    return Join(std::to_string(characterId), PP_CharacterHealthUpgradeCount);
}

std::string Config::PunchUpgradeKey(int characterId) {
    return Join(std::to_string(characterId), PP_CharacterPunchPowerUpgradeCount);
}

std::string Config::KickUpgradeKey(int characterId) {
    return Join(std::to_string(characterId), PP_CharacterKickPowerUpgradeCount);
}

std::string Config::WeaponTechniqueUpgradeKey(int characterId) {
    return Join(std::to_string(characterId), PP_CharacterWeaponTecniqueUpgradeCount);
}

std::string Config::StageLockKey(std::string_view stageName) { return Join(stageName, PP_StageIsLocked); }

std::string Config::WeaponTemplatePath(int weaponNumber) {
    // Entry 0 is only a placeholder, which would otherwise give the path "items/0". The check must
    // come before the list is indexed.
    if (weaponNumber <= 0 || weaponNumber >= static_cast<int>(WeaponNames.size())) return {};
    return Join(WeaponTemplateFolder, WeaponNames[weaponNumber]);
}
