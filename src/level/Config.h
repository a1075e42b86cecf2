#pragma once
// Saved-data keys, level balance, upgrade limits, the force scale of thrown and
// dropped objects, and the name lists. All fixed at compile time; strings are
// std::string_view throughout, and composed keys come from the helpers below.
#include <array>
#include <string>
#include <string_view>

struct Config {
    // Saved-data keys (protected store).
    static constexpr std::string_view PP_Orange_Count = "OC";
    static constexpr std::string_view PP_CityLevel_Index = "CityLVL";
    static constexpr std::string_view PP_SelectedCharacter_ID = "SelectedCHid";
    static constexpr std::string_view PP_Character = "CH";
    static constexpr std::string_view PP_CharacterHealthUpgradeCount = ".ChHUC";
    static constexpr std::string_view PP_CharacterPunchPowerUpgradeCount = ".ChPPUC";
    static constexpr std::string_view PP_CharacterKickPowerUpgradeCount = ".ChKPUC";
    static constexpr std::string_view PP_CharacterWeaponTecniqueUpgradeCount = ".ChWTUC";
    static constexpr std::string_view PP_Music = "Mu";
    static constexpr std::string_view PP_Sound = "So";
    static constexpr std::string_view PP_DynmJoy = "Dj";
    static constexpr std::string_view PP_Haptic = "Ha";
    static constexpr std::string_view PP_Diffuculty = "DIFF";
    // The best rank of a level on a difficulty: "Rank" + level + the difficulty's prefix, 1 (D) to 5 (S).
    static constexpr std::string_view PP_BestRank = "Rank";

    // Keys of the plain store: presentation only, not worth protecting.
    static constexpr std::string_view PP_GiveOneTime = "GiveOneTime";
    static constexpr std::string_view PP_PlayTime = "PlayTime";
    static constexpr std::string_view PP_CurrentSelectedStage = "CURRENT_SELECTD_STAGE";
    static constexpr std::string_view PP_StageIsLocked = "IsLocked";
    // Accessibility options, 1 on, 0 off (never saved: as OptionOnByDefault
    // says). Each changes a look or a feel, never a rule of play.
    static constexpr std::string_view PP_ScreenShake = "Shake";     // the camera's shakes
    static constexpr std::string_view PP_Flashes = "Flashes";       // the colour vignette, and blinking before things go
    static constexpr std::string_view PP_SlowMotion = "SlowMotion"; // the slow motion of knockdowns and kills
    // Off until switched on: a punch or kick held down strikes again and again,
    // the words of the menus and the HUD grow where their boxes leave room,
    // and the player's fighter wears a bright outline.
    static constexpr std::string_view PP_HoldToRepeat = "HoldRepeat";
    static constexpr std::string_view PP_LargeText = "LargeText";
    static constexpr std::string_view PP_Outline = "Outline";
    static constexpr bool OptionOnByDefault(std::string_view key) {
        return key != PP_HoldToRepeat && key != PP_LargeText && key != PP_Outline;
    }
    // A stage whose lock key is missing is locked.
    static constexpr int StageLockedByDefault = 1;

    // Name lists.
    static constexpr std::array<std::string_view, 4> Diffuculties = {"Easy", "Normal", "Hard", "Insane"};
    static constexpr std::array<std::string_view, 4> LevelDiffucultyPrefix = {"", "n", "h", "i"};
    static constexpr std::array<std::string_view, 13> MaleNames = {
        "Anthony", "Brian", "Chris", "Daniel", "David", "George", "James",
        "Jeff",    "John",  "Mark",  "Robert", "Steven", "Thomas"};
    static constexpr std::array<std::string_view, 13> FemaleNames = {
        "Ashley", "Britany", "Christian", "Daniela", "Angel",  "Giselle", "Jennifer",
        "Sarah",  "Sandra",  "Mery",      "Rose",    "Summer", "Tiffany"};
    // Weapon n is loaded from "items/" + WeaponNames[n]; 0 means no weapon.
    static constexpr std::array<std::string_view, 8> WeaponNames = {
        "0", "1BaseBallBat", "2Wrench", "3Crowbar", "4Hammer", "5Mallet", "6Knife", "7Gun"};
    static constexpr std::string_view WeaponTemplateFolder = "items/";

    static constexpr std::array<float, 4> DiffucultyMultiplayers = {1.0f, 1.5f, 2.0f, 3.0f};

    // Level set-up.
    static constexpr int CityTotalLevel = 24;
    static constexpr float EnemyPower = 2.0f;
    static constexpr float EnemyWeaponTeqnique = 0.25f;
    static constexpr float EnemyLevelHealth = 90.0f;
    static constexpr float BossPower = 3.0f;
    static constexpr float BossWeaponTeqnique = 0.5f;
    static constexpr float BossHealth = 25.0f;
    static constexpr float SPBossPower = 6.0f;
    static constexpr float SPBossWeaponTeqnique = 1.0f;
    static constexpr float SPBossHealth = 70.0f;
    static constexpr float ArcadeLevelFixedEnemyHealth = 2.0f;
    static constexpr float DropCrateDamage = 0.5f;
    static constexpr float LevelValuesMultiplyer = 0.05f;
    static constexpr float LevelOrangeCount = 20.0f;
    static constexpr int MaximumSpawnOrangeCount = 5;

    // Upgrades.
    static constexpr int MaximumUpgradeCount = 5;
    static constexpr float MaximumPlayerHealth = 72.5f;
    static constexpr float MaximumPlayerWeaponTecnique = 5.0f;
    static constexpr float MaximumPlayerPunchPower = 24.0f;
    static constexpr float MaximumPlayerKickPower = 24.0f;

    // Every impulse given to a body: direction x fixed time step x this.
    static constexpr float FORCE_MULTIPLYER = 13000.0f;

    // Difficulty indexes outside 0..3 (only a bug could store one) are pulled
    // into range rather than used to index the lists.
    static int DifficultyIndex(int difficulty);
    static std::string_view DifficultyName(int difficulty);
    static float DifficultyMultiplier(int difficulty);

    // Composed keys: plain concatenation, a fighter id in decimal.
    // "CityLVL", "CityLVLn", "CityLVLh", "CityLVLi".
    static std::string UnlockedLevelKey(int difficulty);
    static std::string BestRankKey(int level, int difficulty);
    // "CH7"
    static std::string CharacterUnlockKey(int characterId);
    // "7.ChHUC", "7.ChPPUC", "7.ChKPUC", "7.ChWTUC"
    static std::string HealthUpgradeKey(int characterId);
    static std::string PunchUpgradeKey(int characterId);
    static std::string KickUpgradeKey(int characterId);
    static std::string WeaponTechniqueUpgradeKey(int characterId);
    // "<stage name>IsLocked"
    static std::string StageLockKey(std::string_view stageName);
    // "items/6Knife" for weapon 6; empty for 0 (no weapon) or a number out of range.
    static std::string WeaponTemplatePath(int weaponNumber);
};
