/*
 * Fills a level's design through a field visitor and refuses one that breaks the rules of play.
 * VisitFields hands over each value under its name, and the wave, weapon and crate records visit
 * their own fields in turn. Check then walks the filled values with a DesignChecker, whose helpers
 * turn a bad one into a ContentError carrying the field's path. It changes nothing, and it has
 * meaning only after the fields are filled.
 */
#include "level/LevelDesign.h"

#include <cmath>
#include <string>

#include "level/Config.h"
#include "platform/core/ContentError.h"

PULP_REGISTER_COMPONENT(LevelDesignScript);

void LevelDesignScript::VisitFields(pulp::FieldVisitor& v) {
    v("_diffuculty", _diffuculty);
    v("_level", _level);
    v("_specialBossScene", _specialBossScene);
    v("_handleOffset", _handleOffset);
    v("_giveWeapons", _giveWeapons);
    v("_dropPercent", _dropPercent);
    v("_dropCratefreqSecond", _dropCratefreqSecond);
    v("_dropCreateDamage", _dropCreateDamage);
    v("_dropCrate", _dropCrate);
    v("_down", _down);
    v("_up", _up);
    v("_startPoint", _startPoint);
    v("_waves", _waves);
}

namespace {

// The most enemies a wave may have on the street at once: more would never fit
// the screen, and the spawn arithmetic stays far from overflow.
constexpr int kMaxOnStreet = 64;
// Taken from the name table, so the accepted weapon indices follow it when a weapon is added.
constexpr int kWeaponCount = static_cast<int>(Config::WeaponNames.size());

// Keeps only a reference to the file name, so a checker must not outlive the string given to
// Check.
struct DesignChecker {
    const std::string& file;

    // Throws, so the first bad field ends the whole check and later ones go unreported.
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw pulp::ContentError(file, path, message);
    }
    // Both ends are allowed: 0 and 100 pass for a percentage, 101 fails.
    void Range(const std::string& path, int value, int low, int high) const {
        if (value < low || value > high)
            Fail(path, std::to_string(value) + " is out of range (" + std::to_string(low) + ".." + std::to_string(high) + ")");
    }
    // Stops NaN as well as infinity. NaN makes every ordering comparison false, so a plain test
    // such as "below 0" would let it through.
    void Finite(const std::string& path, float value) const {
        if (!std::isfinite(value)) Fail(path, "expected a finite number");
    }
    void Finite(const std::string& path, const pulp::Vec3& v) const {
        for (int i = 0; i < 3; ++i) Finite(path + "/" + std::to_string(i), v[i]);
    }
    void Enemy(const std::string& path, const pulp::TemplateRef& enemy) const {
        if (!enemy.loaded) Fail(path, "an enemy needs a template path");
    }
};

}  // namespace

void LevelDesignScript::Check(const std::string& file) const {
    const DesignChecker c{file};
    c.Finite("/_handleOffset", _handleOffset);
    c.Finite("/_down", _down);
    c.Finite("/_up", _up);
    c.Finite("/_startPoint", _startPoint);
    for (std::size_t i = 0; i < _giveWeapons.size(); ++i) {
        // Paths count from 0, so the third entry's chance is reported as
        // "/_giveWeapons/2/_percent".
        const std::string at = "/_giveWeapons/" + std::to_string(i);
        c.Range(at + "/_weapon", _giveWeapons[i]._weapon, 0, kWeaponCount - 1);
        c.Range(at + "/_percent", _giveWeapons[i]._percent, 0, 100);
    }
    c.Range("/_dropPercent", _dropPercent, 0, 100);
    // A crate every 0 seconds would repeat within one tick for ever.
    c.Finite("/_dropCratefreqSecond", _dropCratefreqSecond);
    // The period matters only when crates can fall; a design with a drop chance of 0 may leave it
    // at 0.
    if (_dropPercent > 0 && !(_dropCratefreqSecond > 0.0f))
        c.Fail("/_dropCratefreqSecond", "crates need a period of more than 0 seconds");
    c.Finite("/_dropCreateDamage", _dropCreateDamage);
    if (_dropCreateDamage < 0.0f) c.Fail("/_dropCreateDamage", "the damage must be 0 or more");
    c.Range("/_dropCrate/_bananaChance", _dropCrate._bananaChance, 0, 100);
    c.Range("/_dropCrate/_spawnChance", _dropCrate._spawnChance, 0, 100);
    // Crate weapons start at 1, while _giveWeapons above also takes index 0.
    for (std::size_t i = 0; i < _dropCrate._weapons.size(); ++i)
        c.Range("/_dropCrate/_weapons/" + std::to_string(i), _dropCrate._weapons[i], 1, kWeaponCount - 1);

    // Moving enemies and bosses are released only by deaths, so a level without
    // waves, or a wave without still enemies, could never be finished. A design
    // with one empty wave (a test stage) is the one exception.
    if (_waves.empty()) c.Fail("/_waves", "a level needs at least one wave");
    // All three lists must be empty and the wave must be the only one. A single wave holding just
    // a boss is no empty stage and fails below for want of a still enemy.
    const bool emptyStage = _waves.size() == 1 && _waves[0].stillEnemies.empty() && _waves[0].waweEnemies.empty() &&
                            _waves[0].bossEnemies.empty();
    for (std::size_t w = 0; w < _waves.size(); ++w) {
        const Wave& wave = _waves[w];
        const std::string at = "/_waves/" + std::to_string(w);
        if (wave.stillEnemies.empty() && !emptyStage) c.Fail(at, "a wave needs at least one still enemy");
        // Holds for the empty stage too, which therefore still needs a count of at least 1.
        c.Range(at + "/_maxSpawnEnemyCount", wave._maxSpawnEnemyCount, 1, kMaxOnStreet);
        c.Finite(at + "/_endPoint", wave._endPoint);
        for (std::size_t i = 0; i < wave.stillEnemies.size(); ++i) {
            const std::string still = at + "/stillEnemies/" + std::to_string(i);
            c.Enemy(still + "/_enemy", wave.stillEnemies[i]._enemy);
            c.Finite(still + "/_position", wave.stillEnemies[i]._position);
        }
        for (std::size_t i = 0; i < wave.waweEnemies.size(); ++i)
            c.Enemy(at + "/waweEnemies/" + std::to_string(i), wave.waweEnemies[i]);
        for (std::size_t i = 0; i < wave.bossEnemies.size(); ++i)
            c.Enemy(at + "/bossEnemies/" + std::to_string(i), wave.bossEnemies[i]);
    }
}
