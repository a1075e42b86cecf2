#pragma once
// Every sound and track the code asks for, by name: the one list of them.
// The sound bank must have each (tests/presentation/SoundBankTest.cpp reads
// this list and the content's own names and checks the bank), and the bank's
// generator makes what assets/sounds/Names.json lists.
#include <array>

// Effects asked for by a fixed name.
namespace Sounds {
inline constexpr const char* Pick = "Pick";
inline constexpr const char* NormalHit = "NormalHit";
inline constexpr const char* HeavyHit = "HeavyHit";
inline constexpr const char* Whoosh = "Whoosh";
inline constexpr const char* DefendHit = "DefendHit";
inline constexpr const char* Drop = "Drop";
inline constexpr const char* BossDeath = "BossDeath";
inline constexpr const char* GunShot = "GunShot";
inline constexpr const char* HandPointer = "HandPointer";
inline constexpr const char* CharSelect = "CharSelect";
inline constexpr const char* ButtonStart = "ButtonStart";
inline constexpr std::array kAll{Pick, NormalHit, HeavyHit, Whoosh, DefendHit, Drop, BossDeath,
                                 GunShot, HandPointer, CharSelect, ButtonStart};
}  // namespace Sounds

// A fighter's voice: its prefix ("F" for a female fighter, "" for a male one)
// followed by the name.
namespace Voices {
inline constexpr const char* Hurt = "Hurt";
inline constexpr const char* EnemyKO = "EnemyKO";
inline constexpr const char* PlayerKO = "PlayerKO";
inline constexpr const char* EnemyDeath = "EnemyDeath";
inline constexpr const char* PlayerDeath = "PlayerDeath";
inline constexpr const char* PowerUp = "PowerUp";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Land = "Land";
inline constexpr std::array kAll{Hurt, EnemyKO, PlayerKO, EnemyDeath, PlayerDeath, PowerUp, Jump, Land};
inline constexpr std::array kPrefixes{"", "F"};
}  // namespace Voices

// Music tracks.
namespace Tracks {
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Game = "Game";
inline constexpr const char* Boss = "Boss";
inline constexpr const char* SPBoss = "SPBoss";
inline constexpr const char* PowerUp = "PowerUp";
inline constexpr const char* GameOver = "GameOver";
inline constexpr std::array kAll{Menu, Game, Boss, SPBoss, PowerUp, GameOver};
}  // namespace Tracks
