/*
 * Builds a level in full as the scene is created, then lets deaths drive it. SetUpLevel loads the
 * design, places the player, creates the waves' enemies hidden and fills a pool of inactive
 * oranges; OnFirstActive then opens the first wave and starts the crate timer. EnemyDie is the
 * engine of progress: it pays out oranges from the pool, then brings out more enemies, the bosses,
 * the next wave or the end of the level. Delayed steps run as named Invoke timers, and _gameOver
 * marks both a lost and a won level. The orange total lives in memory and is saved when a level
 * ends either way.
 */
#include "level/GamePlayManager.h"

#include <cmath>
#include <set>

#include "camera_effects/CamFollow.h"
#include "camera_effects/CamShake.h"
#include "camera_effects/HandPointer.h"
#include "camera_effects/ColorEffectScript.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GlobalVariables.h"
#include "level/LevelDesign.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/io/Log.h"
#include "platform/core/Object.h"
#include "presentation/GameOverScript.h"
#include "presentation/GamePlayMenu.h"
#include "presentation/GiveMeTheMusic.h"
#include "presentation/HUDScript.h"
#include "presentation/LevelCompletedScript.h"
#include "presentation/MakeNoise.h"
#include "presentation/PowerUpScript.h"
#include "world/BreakableObj.h"
#include "world/Orange.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(GamePlayManager);

using pulp::ContentError;
using pulp::Vec3;

namespace {

// The high-contrast outline of the player's fighter: one bright colour that
// no stage's light or enemy's clothes share.
constexpr pulp::Vec4 kPlayerOutline{1.0f, 0.86f, 0.16f, 1.0f};

// Recurses through the whole subtree as it stands at the time of the call. An object attached
// later does not get the outline from here, which is why SetUpLevel calls it after the player's
// AwakeProc.
void Outline(pulp::Object& object) {
    for (pulp::MeshRenderer* r : object.GetComponents<pulp::MeshRenderer>()) r->outline = kPlayerOutline;
    for (pulp::Object* child : object.children()) Outline(*child);
}

// Loads the templates a level instantiates only while it runs (falling
// crates, bananas, weapons) and checks what can be checked without building
// them, so bad content stops the level as it loads instead of inside a tick.
// Nothing is instantiated: the level plays exactly as it would without it.
class MidLevelTemplates {
public:
    explicit MidLevelTemplates(pulp::Resources& resources) : resources_(resources) {}

    // The template and every template it names load, and each component type exists.
    void Load(const std::string& path) {
        // The local pointer keeps the template alive while its JSON is walked. The path goes into
        // checked_ before the walk starts, so templates that name each other in a circle end the
        // recursion instead of repeating it.
        const auto t = resources_.LoadTemplate(path);
        if (checked_.insert(path).second) CheckNode(path, t->json(), "");
    }

    // As Load, and its root object has a component of `type`.
    void Need(const std::string& path, const std::string& type, const std::string& what) {
        // Load runs first, so a missing file or an unknown component type is reported as such
        // before the question of the root component comes up.
        Load(path);
        if (!RootHas(resources_.LoadTemplate(path)->json(), type, 0))
            throw ContentError(path, "", what + " needs a " + type + " component");
    }

private:
    // `at` grows into the position of the node inside the file, for the error text: the second
    // component of the first child is "/children/0/components/1".
    void CheckNode(const std::string& file, const pulp::Json& node, const std::string& at) {
        if (!node.is_object()) return;  // the build says what is wrong with its shape
        if (auto it = node.find("template"); it != node.end() && it->is_string()) {
            try {
                Load(it->get<std::string>());
            } catch (const ContentError& e) {
                // Wraps the inner error with the place that named the template. With nested
                // templates the message therefore leads from the outermost file down to the one
                // that failed.
                throw ContentError(file, at + "/template", std::string("cannot load template: ") + e.what());
            }
        }
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (std::size_t i = 0; i < it->size(); ++i) {
                const pulp::Json& c = (*it)[i];
                // Entries of the wrong shape are passed over here, like a node that is not an
                // object; the check is about types that no component is registered for.
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
                const std::string type = c["type"].get<std::string>();
                if (!pulp::ComponentRegistry::Find(type))
                    throw ContentError(file, at + "/components/" + std::to_string(i),
                                       "unknown component type \"" + type + "\"");
            }
        if (auto it = node.find("children"); it != node.end() && it->is_array())
            for (std::size_t i = 0; i < it->size(); ++i) CheckNode(file, (*it)[i], at + "/children/" + std::to_string(i));
    }

    // A root that is an instance of another template has that template's components too.
    bool RootHas(const pulp::Json& node, const std::string& type, int depth) {
        // The depth limit ends a circle of templates, which Load lets through because it merely
        // stops walking at a path it has seen. The root is depth 0, so up to 17 templates in a
        // chain are looked at.
        if (!node.is_object() || depth > 16) return false;
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (const pulp::Json& c : *it)
                if (c.is_object() && c.value("type", std::string()) == type) return true;
        // Follows the root's own template, not its children: a component that sits on a child does
        // not satisfy Need.
        if (auto it = node.find("template"); it != node.end() && it->is_string())
            return RootHas(resources_.LoadTemplate(it->get<std::string>())->json(), type, depth + 1);
        return false;
    }

    pulp::Resources& resources_;
    // Paths already walked or being walked. It belongs to one checker object, so a template named
    // by several crates or weapons is walked once per level load.
    std::set<std::string> checked_;
};

}  // namespace

// The strings are what the visitor sees, independent of the C++ names, so renaming a member must
// not change its string by accident. SetUpLevel recomputes many of these, such as _currentLevel,
// _oranges and the enemy counts, so a value given before it does not last. _secondChanceUsed,
// _checkPlayerInWave and _spawnLeft are not touched there and keep the value they came with.
void GamePlayManager::VisitFields(pulp::FieldVisitor& v) {
    v("_playerPrefab", _playerPrefab);
    v("_currentLevel", _currentLevel);
    v("_playerControl", _playerControl);
    v("_activeEnemies", _activeEnemies);
    v("_oranges", _oranges);
    v("_currentWaveInd", _currentWaveInd);
    v("_gameOver", _gameOver);
    v("_secondChanceUsed", _secondChanceUsed);
    v("_levelCompleted", _levelCompleted);
    v("_levelCompletePercent", _levelCompletePercent);
    v("_allEnemieCount", _allEnemieCount);
    v("_currentEnemieCount", _currentEnemieCount);
    v("_totalOranges", _totalOranges);
    v("_levelOrangeCount", _levelOrangeCount);
    v("_collectedOranges", _collectedOranges);
    v("_up", _up);
    v("_down", _down);
    v("_left", _left);
    v("_right", _right);
    v("_bossInTheScene", _bossInTheScene);
    v("_checkPlayerInWave", _checkPlayerInWave);
    v("_prewiusWaveEndPoint", _prewiusWaveEndPoint);
    v("_randomSpawnOffset", _randomSpawnOffset);
    v("_spawnSameTime", _spawnSameTime);
    v("_spawnLeft", _spawnLeft);
    v("playtime", playtime);
    v("_clampCharacterPositions", _clampCharacterPositions);
}

void GamePlayManager::OnCreate() { SetUpLevel(); }

// `offset` is the level at which the growth term is zero. If the level multiplier were 0.1, base
// 100 with m 1.5 at level 3 and offset 1 would give 150 + 150 * 0.1 * 2 = 180. Below the offset
// the growth turns negative, so with a positive multiplier the result falls under m * base.
float GamePlayManager::Scaled(float base, float m, int level, int offset) {
    // Single precision, in this order, as the balance tables were made with it.
    const float plain = m * base;
    const float growth = m * base * Config::LevelValuesMultiplyer * static_cast<float>(level - offset);
    return plain + growth;
}

// Base and growth are cut to whole numbers separately, then added: 10.6 and 5.6 give 15, where
// cutting the sum would give 16. Joining the two casts would shift the budget of some levels.
int GamePlayManager::OrangeBudget(float m, int level) {
    const float base = m * Config::LevelOrangeCount;
    const float growth = m * Config::LevelOrangeCount * Config::LevelValuesMultiplyer * static_cast<float>(level - 1);
    return static_cast<int>(base) + static_cast<int>(growth);
}

// The remainder goes one by one to the first enemies, so the shares add up to the budget: 11
// oranges for 4 enemies are 3, 3, 3, 2. The early return also keeps the division away from zero.
std::vector<int> GamePlayManager::OrangeShares(int budget, int enemies) {
    if (enemies < 1) return {};
    std::vector<int> shares(enemies, budget / enemies);
    for (int i = 0; i < budget % enemies; ++i) ++shares[i];
    return shares;
}

// Limits how many pickups one enemy drops without losing oranges; the entries are the worth of
// each pickup. Were the maximum 5, 3 oranges would be 1, 1, 1 and 12 would be 3, 3, 2, 2, 2. A
// negative count gives an empty list, since the vector's size must not be negative.
std::vector<int> GamePlayManager::PickupSplit(int oranges) {
    const int most = Config::MaximumSpawnOrangeCount;
    if (oranges <= most) return std::vector<int>(std::max(oranges, 0), 1);
    std::vector<int> split(most, oranges / most);
    for (int i = 0; i < oranges % most; ++i) ++split[i];
    return split;
}

// t.loaded must already hold the template. The component checks come after the build because they
// look at the finished object; a throw here ends the set-up of the level.
EnemyControl* GamePlayManager::MakeEnemy(const pulp::TemplateRef& t, const Vec3& position, const std::string& name) {
    pulp::Object* o = scene().Instantiate(*t.loaded, position, pulp::kIdentityRotation);
    o->SetName(name);
    auto* enemy = o->GetComponent<EnemyControl>();
    if (!enemy) throw ContentError(t.path, "", "an enemy template needs an EnemyControl");
    if (!o->GetComponent<CharacterControl>()) throw ContentError(t.path, "", "an enemy template needs a CharacterControl");
    return enemy;
}

// The pickups are interchangeable: they wait inactive at the origin, and their worth is set when
// EnemyDie takes one from the front. Callers ask for as many as the enemy's _orangeCounts has
// entries, so the pool grows in step with what will be paid out.
void GamePlayManager::MakeOrangePickups(int count) {
    for (int i = 0; i < count; ++i) {
        pulp::Object* o = scene().Instantiate("Orange", Vec3(0.0f), pulp::kIdentityRotation);
        auto* orange = o->GetComponent<Orange>();
        if (!orange) throw ContentError("Orange", "", "the orange template needs an Orange");
        o->SetActive(false);
        _oranges.push_back(orange);
    }
}

// The order of the steps matters. The design gives the stage and the waves, the player must exist
// before enemies are pointed at it, and the enemies must be counted before oranges and health can
// be shared among them.
void GamePlayManager::SetUpLevel() {
    // 1. Frame rate and flags.
    engine().SetTargetFrameRate(60);
    _gameOver = _levelCompleted = _bossInTheScene = _clampCharacterPositions = false;
    _activeEnemies.clear();
    _allWeapons.clear();
    _availableWeapons.clear();
    _oranges.clear();
    _bananaTransform.clear();
    // RankSoFar measures the level's duration from this moment, so time spent before the first
    // wave opens is part of it.
    _levelStartTime = time().time;
    _damageTaken = 0.0f;
    _combos = {};
    _rank = {};
    _newBestRank = false;

    // 2. Presentation links.
    _makeNoise = object().GetComponent<MakeNoise>();
    _giveMeTheMusic = object().GetComponent<GiveMeTheMusic>();
    // These links may stay null in a scene that lacks the object. Uses in this class test the
    // pointer first, so a bare scene can still run a level.
    _gamePlayMenu = scene().FindComponent<GamePlayMenu>(true);
    if (_gamePlayMenu) _gamePlayMenu->_gamePlayManager = this;
    _gameOverScript = scene().FindComponent<GameOverScript>(true);
    _levelCompletedScript = scene().FindComponent<LevelCompletedScript>(true);
    _hUDScript = scene().FindComponent<HUDScript>(true);
    _powerUpScript = scene().FindComponent<PowerUpScript>(true);
    if (_powerUpScript) _powerUpScript->_gamePlayManager = this;
    _handPointer = scene().FindComponent<HandPointer>(true);
    if (_handPointer) _handPointer->_gamePlayManager = this;
    _colorEffectScript = scene().FindComponent<ColorEffectScript>(true);
    if (_colorEffectScript) {
        if (_colorEffectScript->_effectVignette) _colorEffectScript->_effectVignette->SetActive(false);
        _colorEffectScript->AwakeProc();
    }

    // 3-4. Level number and design.
    _currentLevel = GlobalVariables::_level == 0 ? 1 : GlobalVariables::_level;
    // A design already placed in the scene wins, and its own _level replaces the number chosen
    // through GlobalVariables. Otherwise the level's template is built and searched for the design
    // a second time.
    _levelDesignScript = scene().FindComponent<LevelDesignScript>(true);
    std::string designFile = "scenes/" + scene().name();
    if (_levelDesignScript) {
        _currentLevel = _levelDesignScript->_level;
    } else {
        pulp::Log::Info("VALUE OF GOLBLE IS " + std::to_string(GlobalVariables::_level) + " And currrent level is " +
                        std::to_string(_currentLevel));
        designFile = "Levels/Level" + std::to_string(_currentLevel);
        scene().Instantiate(designFile, Vec3(0.0f), pulp::kIdentityRotation);
        _levelDesignScript = scene().FindComponent<LevelDesignScript>(true);
        if (!_levelDesignScript) throw ContentError(designFile, "", "the level template has no LevelDesignScript");
    }
    LevelDesignScript& design = *_levelDesignScript;
    // Comes before the bounds, waves and crate settings are read from the design.
    design.Check(designFile);

    // 5. Depth band, and the fixed arena of a special boss scene.
    _up = design._up;
    // The depth band runs along x, with _up as its low end and _down as its high end; _left and
    // _right bound z.
    _down = design._down;
    // OnFrame skips the camera-based bounds in such a scene, so these two numbers hold for the
    // whole level.
    if (design._specialBossScene) {
        _left = -4.5f;
        _right = 5.5f;
        if (_colorEffectScript) _colorEffectScript->SpecialBossEffect();
    }

    // 6. The player's fighter at the spawn point.
    pulp::Object* spawn = scene().Find("PlayerSpawnPos");
    if (!spawn) throw ContentError("scenes/" + scene().name(), "", "no object named \"PlayerSpawnPos\"");
    std::shared_ptr<const pulp::Template> playerTemplate = _playerPrefab.loaded;
    // A fighter chosen by the player replaces the scene's prefab; an empty name keeps the prefab.
    // The shared pointer holds the template through the build and for the path in the error below.
    if (!GlobalVariables::_player.empty()) playerTemplate = engine().resources().LoadTemplate(GlobalVariables::_player);
    if (!playerTemplate) throw ContentError("scenes/" + scene().name(), "", "GamePlayManager has no _playerPrefab");
    pulp::Object* playerObject = scene().Instantiate(*playerTemplate, Vec3(0.0f), pulp::kIdentityRotation);
    playerObject->SetName("Player");
    _playerControl = playerObject->GetComponent<PlayerControl>();
    if (!_playerControl || !playerObject->GetComponent<CharacterControl>())
        throw ContentError(playerTemplate->path(), "", "a player template needs a PlayerControl and a CharacterControl");
    // AwakeProc runs before _characterControl is dereferenced, here and for enemies alike. The
    // check above has made sure the object carries a CharacterControl.
    _playerControl->AwakeProc();
    CharacterControl& player = *_playerControl->_characterControl;
    player._gamePlayManager = this;
    playerObject->SetPosition(spawn->position());
    player._stayInStage = true;
    if (DataFunctions::OptionOn(Config::PP_Outline)) Outline(*playerObject);

    // 7. Camera.
    _camFollow = scene().FindComponent<CamFollow>(true);
    // Follows the move to the spawn point, so the camera starts there and not at the origin. The
    // left limit is fixed for the level, while SetWave sets the right one wave by wave.
    if (_camFollow) {
        _camFollow->SetPosition(playerObject->position());
        _camFollow->_target = playerObject;
        _camFollow->_minLeft = design._startPoint;
    }
    _camShake = scene().FindComponent<CamShake>(true);
    _camSlowMotionDelay = scene().FindComponent<CamSlowMotionDelay>(true);

    // 8. HUD.
    _collectedOranges = 0;
    if (_hUDScript) {
        _hUDScript->ChangePlayerNamePortrait(_playerControl->_name, _playerControl->_portrait);
        _hUDScript->ChangePlayerHealth(player._maximumHealth, player._currentHealth);
        _hUDScript->ChangeLevelName(_currentLevel);
        _hUDScript->ChangeLevelStatus(0.0f);
        _hUDScript->ChangeCollectedOrangeText(_collectedOranges);
    }

    // 9. Every enemy of every wave, in advance.
    // Stable names ("W1_Still2", "W1_Wave1", "W2_Boss1") let scenarios find them.
    for (std::size_t w = 0; w < design._waves.size(); ++w) {
        Wave& wave = design._waves[w];
        const std::string prefix = "W" + std::to_string(w + 1) + "_";
        // The lists with an underscore hold the live enemies, while those without hold the
        // templates the design names. Spawning and deaths shrink the live lists, and EnemyDie
        // reads their emptiness as the state of the wave.
        wave._stillEnemies.clear();
        wave._waveEnemies.clear();
        wave._bossEnemies.clear();
        for (std::size_t i = 0; i < wave.stillEnemies.size(); ++i)
            wave._stillEnemies.push_back(MakeEnemy(wave.stillEnemies[i]._enemy, wave.stillEnemies[i]._position,
                                                   prefix + "Still" + std::to_string(i + 1)));
        // Wave and boss enemies wait at the origin, hidden; SpawnEnemy gives them their real
        // position when they come out.
        for (std::size_t i = 0; i < wave.waweEnemies.size(); ++i)
            wave._waveEnemies.push_back(MakeEnemy(wave.waweEnemies[i], Vec3(0.0f), prefix + "Wave" + std::to_string(i + 1)));
        for (std::size_t i = 0; i < wave.bossEnemies.size(); ++i)
            wave._bossEnemies.push_back(MakeEnemy(wave.bossEnemies[i], Vec3(0.0f), prefix + "Boss" + std::to_string(i + 1)));
    }
    _currentWaveInd = 0;

    // 10. Count, in the scene's fixed order (creation order).
    const std::vector<EnemyControl*> enemies = scene().FindComponents<EnemyControl>(true);
    // Counted from the scene, not from the waves, so an enemy the design places outside a wave
    // also gets a share and counts towards completion.
    const int n = static_cast<int>(enemies.size());
    _allEnemieCount = _currentEnemieCount = n;

    // 11. Orange budget and shares.
    const float m = Config::DifficultyMultiplier(DataFunctions::StoredDifficulty());
    const int level = _currentLevel;
    _levelOrangeCount = OrangeBudget(m, level);
    const std::vector<int> shares = OrangeShares(_levelOrangeCount, n);
    int bosses = 0;
    for (int i = 0; i < n; ++i) {
        enemies[i]->_orangeCount = shares[i];
        // Read before AwakeProc runs, so _boss has to be set by the template itself.
        if (enemies[i]->_boss) ++bosses;
    }

    // 12. Each enemy: set-up, hidden, strength, pickups.
    for (EnemyControl* enemy : enemies) {
        enemy->_playerCharacterControl = &player;
        enemy->AwakeProc();
        CharacterControl& fighter = *enemy->_characterControl;
        fighter._gamePlayManager = this;
        // The shadow is switched separately from the enemy: off here, on in Show, off again in
        // EnemyDie.
        if (fighter._ShadowTransform) fighter._ShadowTransform->SetActive(false);
        enemy->object().SetActive(false);

        // n - bosses is the number of normal enemies sharing the health total. When the enemy is a
        // normal one it is at least 1, because that enemy is in the count. SetValues comes after
        // the strength is set, as in SetUpSpawnedEnemy.
        SetEnemyStrength(enemy, n - bosses);
        enemy->SetValues();
        design._dropCreateDamage = Scaled(Config::DropCrateDamage, m, level, 1);
        enemy->_orangeCounts = PickupSplit(enemy->_orangeCount);
        MakeOrangePickups(static_cast<int>(enemy->_orangeCounts.size()));
    }

    // 13. Breakable scenery: a few oranges each, added to the pool.
    for (BreakableObj* obj : scene().FindComponents<BreakableObj>(true)) {
        // The integer Range leaves out its upper end, as its use for list indexes shows, so the
        // count may be 0 and stays below MaximumSpawnOrangeCount.
        obj->_orangeCount = random().Range(0, Config::MaximumSpawnOrangeCount);
        MakeOrangePickups(obj->_orangeCount);
    }

    // Needs the finished scene, because it reads the design and asks the breakable objects for
    // their weapons and bananas.
    CheckMidLevelTemplates();

    // 14. Running orange total; the player may act.
    _totalOranges = DataFunctions::GetIntData(Config::PP_Orange_Count);
    player._dontRun = false;
}

// x is held to the depth band in any case, z only when alongStage is set, and y is left alone.
// With _left -4.5, _right 5.5 and an inset of 0.5, a z of 6 becomes 5.
pulp::Vec3 GamePlayManager::ClampToStage(pulp::Vec3 p, bool alongStage, float inset) const {
    // Written out rather than std::clamp: a band whose ends cross (a design
    // with _up below _down) still gives a defined answer.
    auto hold = [](float v, float lo, float hi) { return v < lo ? lo : (hi < v ? hi : v); };
    // With crossed ends, say _up 2 and _down -2, a value of 3 gives -2 and a value of 0 gives 2.
    p.x = hold(p.x, _up, _down);
    if (alongStage) p.z = hold(p.z, _left + inset, _right - inset);
    return p;
}

// Gathers what can be instantiated during play from three places: the fixed names, the design, and
// the breakable objects in the scene. A bad one throws a ContentError that says who named it.
void GamePlayManager::CheckMidLevelTemplates() {
    MidLevelTemplates templates(engine().resources());
    const LevelDesignScript& design = *_levelDesignScript;
    const std::string designName = "level " + std::to_string(_currentLevel);
    // Fallen enemies and broken scenery leave oranges; fighters flash their effects.
    templates.Need("Orange", "Orange", "the orange template");
    for (const char* effect : {"Shadow", "HitEffect", "DefendEffect", "DustEffectJump", "DustEffectLand", "PowerUpEffect"})
        templates.Load(effect);
    // A number that has no template path is passed over, not treated as an error.
    auto weapon = [&](int number, const std::string& namedBy) {
        const std::string path = Config::WeaponTemplatePath(number);
        if (!path.empty()) templates.Need(path, "Weapons", "weapon " + std::to_string(number) + " (named by " + namedBy + ")");
    };
    bool bananas = false;
    // The same threshold as in DropCrate, so a level without falling crates does not need the
    // crate template. The weapons come from the design's list because DropCrate writes that list
    // over the crate's own.
    if (design._dropPercent >= 1) {
        templates.Need("Crate", "BreakableObj", "the crate template (" + designName + " drops crates)");
        bananas = design._dropCrate._bananaChance > 0;
        for (int n : design._dropCrate._weapons) weapon(n, designName + "'s crates");
    }
    // The leading :: picks the type; inside this class the plain name means the method GiveWeapon.
    for (const ::GiveWeapon& offer : design._giveWeapons) weapon(offer._weapon, designName);
    for (BreakableObj* obj : scene().FindComponents<BreakableObj>(true)) {
        bananas = bananas || obj->_spawnBananaChance > 0.0f;
        for (int n : obj->_spawnWeapons) weapon(n, "\"" + obj->object().name() + "\"");
    }
    if (bananas) templates.Need("Banana", "Banana", "the banana template");
}

// Picks one of four cases from boss or not and special scene or not. normalEnemies is read just in
// the last case, where it must be at least 1; for the others any number will do.
void GamePlayManager::SetEnemyStrength(EnemyControl* enemy, int normalEnemies) {
    const float m = Config::DifficultyMultiplier(DataFunctions::StoredDifficulty());
    const int level = _currentLevel;
    const bool special = _levelDesignScript && _levelDesignScript->_specialBossScene;
    CharacterControl& fighter = *enemy->_characterControl;
    if (enemy->_boss && special) {
        // Offset 4 makes level 4 the one where this boss has exactly m times the base values; its
        // growth counts from there.
        enemy->_health = Scaled(Config::SPBossHealth, m, level, 4);
        enemy->_punchPower = enemy->_kickPower = Scaled(Config::SPBossPower, m, level, 4);
        enemy->_weaponTecnique = Scaled(Config::SPBossWeaponTeqnique, m, level, 4);
        enemy->_seeDistance = 5.0f;
        fighter._stayInStage = true;
        enemy->_canPickBanana = true;
    } else if (enemy->_boss) {
        enemy->_health = Scaled(Config::BossHealth, m, level, 1);
        enemy->_punchPower = enemy->_kickPower = Scaled(Config::BossPower, m, level, 1);
        enemy->_weaponTecnique = Scaled(Config::BossWeaponTeqnique, m, level, 1);
    } else if (special) {
        // Here each normal enemy has a health of its own, growing from level 12, instead of a
        // share of a common total. Power and weapon skill still grow from level 1, as in other
        // levels.
        enemy->_health = Scaled(Config::ArcadeLevelFixedEnemyHealth, m, level, 12);
        enemy->_punchPower = enemy->_kickPower = Scaled(Config::EnemyPower, m, level, 1);
        enemy->_weaponTecnique = Scaled(Config::EnemyWeaponTeqnique, m, level, 1);
    } else {
        // The normal enemies of a level share one health total.
        enemy->_health = Scaled(Config::EnemyLevelHealth, m, level, 1) / static_cast<float>(normalEnemies);
        // The division above gives 100 each when a total of 300 is split among 3 enemies, so
        // adding enemies to a design makes each one weaker. Power is not divided.
        enemy->_punchPower = enemy->_kickPower = Scaled(Config::EnemyPower, m, level, 1);
        enemy->_weaponTecnique = Scaled(Config::EnemyWeaponTeqnique, m, level, 1);
    }
}

// For an enemy that enters while the level runs. It repeats the per-enemy steps of SetUpLevel,
// then adjusts the counts; the enemies already there keep the health they were given.
void GamePlayManager::SetUpSpawnedEnemy(EnemyControl* enemy) {
    CharacterControl& player = *_playerControl->_characterControl;
    enemy->_playerCharacterControl = &player;
    enemy->AwakeProc();
    enemy->_characterControl->_gamePlayManager = this;
    // Starts at 1 for the newcomer, which the loop skips, so the divisor for the health share is
    // never zero.
    int normals = 1;
    for (EnemyControl* e : scene().FindComponents<EnemyControl>(true))
        if (e != enemy && !e->_boss) ++normals;
    SetEnemyStrength(enemy, enemy->_boss ? 1 : normals);
    enemy->SetValues();
    // It carries one enemy's share of the level's oranges, and joins the fight at once.
    enemy->_orangeCount = _levelOrangeCount / std::max(1, _allEnemieCount + 1);
    // A budget of 30 with 5 enemies so far gives the newcomer 30 / 6 = 5 oranges. They come on top
    // of the budget, so the pool gets new pickups for them.
    enemy->_orangeCounts = PickupSplit(enemy->_orangeCount);
    MakeOrangePickups(static_cast<int>(enemy->_orangeCounts.size()));
    // Both counts rise together, which lowers the completion shown after the next death. It
    // belongs to no wave list, but its place in _activeEnemies holds back the bosses and the next
    // wave until it dies.
    ++_allEnemieCount;
    ++_currentEnemieCount;
    _activeEnemies.push_back(enemy);
}

// For an orange that EnemyDie dropped the erase finds nothing, as it has already left the pool.
// The total grows in memory here and is written by GameOver or LevelCompLeted.
void GamePlayManager::PickOrange(Orange* orange) {
    std::erase(_oranges, orange);
    _collectedOranges += orange->_orangeCount;
    _totalOranges += orange->_orangeCount;
    if (_hUDScript) _hUDScript->ChangeCollectedOrangeText(_collectedOranges);
    if (_makeNoise) _makeNoise->PlaySFX(Sounds::Pick);
}

// ---- waves and stage bounds ----

CharacterControl* GamePlayManager::PlayerFighter() const {
    return _playerControl ? _playerControl->_characterControl : nullptr;
}

void GamePlayManager::Music(const char* name) {
    if (_giveMeTheMusic) _giveMeTheMusic->PlayMusic(name);
}

// RevivePlayer calls this again, so the old timer is cancelled first; otherwise two would run and
// crates would fall twice as often. The first chance comes after one full interval.
void GamePlayManager::StartCrates() {
    if (!_levelDesignScript || _levelDesignScript->_dropPercent <= 0) return;
    const float every = _levelDesignScript->_dropCratefreqSecond;
    CancelInvoke("DropCrate");
    InvokeRepeating("DropCrate", every, every, [this] { DropCrate(); });
}

void GamePlayManager::DropCrate() {
    // The timer keeps running between a death and the GameOver call that cancels it, so _gameOver
    // is tested here too. A paused game, or a player waiting for input, skips this turn.
    if (!_levelDesignScript || _levelDesignScript->_dropPercent < 1 || _gameOver) return;
    if (engine().time().timeScale <= 0.0f || (_playerControl && _playerControl->_waitForInput)) return;
    // Range gives 0 to 99, so a percentage of 30 lets 0 to 29 through, and 100 lets everything
    // through.
    if (random().Range(0, 100) >= _levelDesignScript->_dropPercent) return;
    const ::DropCrate& loot = _levelDesignScript->_dropCrate;
    pulp::Object* o = scene().Instantiate("Crate", Vec3(0.0f), pulp::kIdentityRotation);
    auto* crate = o->GetComponent<BreakableObj>();
    if (!crate) throw ContentError("Crate", "", "the crate template needs a BreakableObj");
    // The design's loot replaces what the crate template carries. It is set before Throw starts
    // the fall.
    crate->_spawnBananaChance = static_cast<float>(loot._bananaChance);
    crate->_spawnChance = static_cast<float>(loot._spawnChance);
    crate->_spawnWeapons = loot._weapons;
    const float x = random().Range(-1.0f, 1.0f);
    const float z = random().Range(_left, _right);
    o->SetPosition({x, 6.0f, z});
    o->SetEulerAngles({45.0f, -20.0f, -15.0f});
    // It falls straight down and hurts what it lands on without knocking it over.
    crate->_throwForce = pulp::Vec2(0.0f);
    crate->_throwAttack._poweredAttack = true;
    crate->_throwAttack._knockDown = false;
    crate->_currentDamage = _levelDesignScript->_dropCreateDamage;
    // The mask includes enemies and breakable objects, so a crate can hurt more than the player.
    crate->Throw(random().Range(0, 2) == 0 ? 1 : -1, pulp::GetMask({"Player", "DestroyableObject", "Enemy"}));
}

void GamePlayManager::OnFirstActive() {
    SetWave();
    StartCrates();
    Invoke("UnlockLeftRightCalculate", 0.5f, [this] { UnlockLeftRightCalculate(); });
}

// Call it once per enemy: a second entry in _activeEnemies would raise the number SpawnEnemy
// compares with the wave's limit.
void GamePlayManager::Show(EnemyControl* enemy) {
    enemy->object().SetActive(true);
    if (CharacterControl* f = enemy->_characterControl; f && f->_ShadowTransform) f->_ShadowTransform->SetActive(true);
    _activeEnemies.push_back(enemy);
}

// Brings out just the still enemies of the current wave. The wave and boss groups wait for
// EnemyDie, so the first death is what sets the rest of the wave moving.
void GamePlayManager::SetWave() {
    if (!_levelDesignScript || _currentWaveInd >= static_cast<int>(_levelDesignScript->_waves.size())) return;
    const bool special = _levelDesignScript->_specialBossScene;
    if (special)
        Music(Tracks::SPBoss);
    else if (PlayerFighter() && PlayerFighter()->_powerUpSpeedMultiplyer == 1.0f)
        Music(Tracks::Game);
    Wave& wave = _levelDesignScript->_waves[_currentWaveInd];
    for (EnemyControl* enemy : wave._stillEnemies) {
        if (special) enemy->_seeDistance = 5.0f;
        Show(enemy);
        GiveWeapon(enemy);
    }
    // Lets the camera travel to the end of this wave; the stage opens up step by step as
    // _currentWaveInd rises.
    if (_camFollow) _camFollow->_maxRight = wave._endPoint;
}

// Takes the group by reference and removes whom it brings out, so EnemyDie finds the wave's list
// empty once all have appeared. With _spawnSameTime the whole group comes at once; otherwise a
// random few do.
void GamePlayManager::SpawnEnemy(std::vector<EnemyControl*>& group) {
    int k = 0;
    if (_spawnSameTime) {
        k = static_cast<int>(group.size());
    } else {
        const int most = _levelDesignScript->_waves[_currentWaveInd]._maxSpawnEnemyCount;
        const int active = static_cast<int>(_activeEnemies.size());
        // With a limit of 4 and 2 active, 1 or 2 come out. At exactly 4 active one still does, so
        // the limit can be passed by one; above it none come until another death calls this again.
        if (active > most) return;
        const int r = random().Range(1, std::max(1, most - active) + 1);
        k = std::min(r, static_cast<int>(group.size()));
    }
    for (int i = 0; i < k && !group.empty(); ++i) {
        const int pick = random().Range(0, static_cast<int>(group.size()));
        EnemyControl* enemy = group[pick];
        enemy->object().SetPosition(FindEnemySpawnPoint());
        // Replaces the design's sight distance so that an enemy starting outside the stage can
        // notice the player from far away.
        enemy->_seeDistance = 50.0f;
        group.erase(group.begin() + pick);
        Show(enemy);
        if (!enemy->_boss) GiveWeapon(enemy);
    }
}

// Places enemies beyond the edges of the stage, changing side with each call, at the player's
// depth and height. With _right 5.5 and an offset from 2 to 5, z falls between 7.5 and 10.5.
pulp::Vec3 GamePlayManager::FindEnemySpawnPoint() {
    const float r = random().Range(_randomSpawnOffset.x, _randomSpawnOffset.y);
    const float z = _spawnLeft ? _right + r : _left - r;
    _spawnLeft = !_spawnLeft;
    const Vec3 p = PlayerFighter() ? PlayerFighter()->object().position() : Vec3(0.0f);
    return {p.x, p.y, z};
}

void GamePlayManager::GiveWeapon(EnemyControl* enemy) {
    if (!enemy || !enemy->_characterControl || !_levelDesignScript) return;
    CharacterControl& fighter = *enemy->_characterControl;
    // An enemy that came armed keeps what it has.
    if (fighter._leftHandWeapon != 0 || fighter._rightHandWeapon != 0 || fighter._bothtHandWeapon != 0) return;
    const auto& offers = _levelDesignScript->_giveWeapons;
    if (offers.empty()) return;
    // One offer is drawn evenly and then rolls its own percentage; a failed roll does not try
    // another. Two offers of 50 percent arm an enemy half the time, each weapon a quarter.
    const auto& offer = offers[random().Range(0, static_cast<int>(offers.size()))];
    if (random().Range(0, 100) >= offer._percent) return;
    fighter._rightHandWeapon = offer._weapon;
    fighter.AlreadyHasWeapon();
}

// Without a camera or player the old bounds stay. Each side plane is reduced to the z of its point
// nearest the player, p - n * (n.p + d), which needs unit normals. With normal z 1, d 5 and the
// player at z 2 that is 2 - 7 = -5, and a wall distance of 0.5 makes _left -4.5.
void GamePlayManager::CalculateLeftRightBounds() {
    pulp::Camera* camera = pulp::Camera::Main(scene());
    CharacterControl* player = PlayerFighter();
    if (!camera || !player) return;
    const auto planes = camera->FrustumPlanes();
    const pulp::Plane& l = planes[pulp::kFrustumLeft];
    const pulp::Plane& r = planes[pulp::kFrustumRight];
    const Vec3 p = player->object().position();
    const float w = player->_wallCheckDist;
    // The z of each side plane's point nearest the player, pulled inward.
    _left = p.z - l.normal.z * (glm::dot(l.normal, p) + l.distance) + w;
    _right = p.z - r.normal.z * (glm::dot(r.normal, p) + r.distance) - w;
}

// The camera effect happens in any case, but the track changes just when the player's speed
// multiplier is exactly 1, so music playing during a speed change is left alone. SetWave follows
// the same rule for the normal track.
void GamePlayManager::BossMusic() {
    if (_camFollow) _camFollow->BossEffect();
    if (PlayerFighter() && PlayerFighter()->_powerUpSpeedMultiplyer == 1.0f) Music(Tracks::Boss);
}

void GamePlayManager::OnFrame() {
    if (!_levelDesignScript || !_levelDesignScript->_specialBossScene) CalculateLeftRightBounds();
    // Ends the hint to move on once the player is less than 2 units short of the finished wave's
    // end or past it: for an end at 20, from beyond z 18.
    if (_checkPlayerInWave && PlayerFighter() && _prewiusWaveEndPoint - PlayerFighter()->object().position().z < 2.0f) {
        _checkPlayerInWave = false;
        if (_handPointer) _handPointer->HandActive = false;
    }
}

// ---- rewards and the end of a level ----

void GamePlayManager::EnemyDie(EnemyControl* enemy) {
    // Rewards first: the enemy's oranges leave the pool where it fell.
    const Vec3 at = enemy->object().position();
    // Each entry becomes one pickup worth that many oranges, as far as the pool reaches.
    for (int count : enemy->_orangeCounts) {
        if (_oranges.empty()) break;
        Orange* orange = _oranges.front();
        orange->Spawn(at);
        orange->_orangeCount = count;
        _oranges.erase(_oranges.begin());
    }
    // With 5 of 8 enemies left the level is (1 - 5/8) * 100 = 37.5 percent complete. An empty
    // level counts as 100, which avoids dividing by zero.
    _currentEnemieCount = std::max(0, _currentEnemieCount - 1);
    _levelCompletePercent =
        _allEnemieCount > 0
            ? (1.0f - static_cast<float>(_currentEnemieCount) / static_cast<float>(_allEnemieCount)) * 100.0f
            : 100.0f;
    if (_hUDScript) _hUDScript->ChangeLevelStatus(_levelCompletePercent);
    // Must come before the wave logic: SpawnEnemy compares the size of this list with the limit,
    // and the bosses wait for it to be empty.
    std::erase(_activeEnemies, enemy);
    if (CharacterControl* f = enemy->_characterControl; f && f->_ShadowTransform) f->_ShadowTransform->SetActive(false);

    // Then the wave moves on.
    if (!_levelDesignScript || _currentWaveInd >= static_cast<int>(_levelDesignScript->_waves.size())) return;
    Wave& w = _levelDesignScript->_waves[_currentWaveInd];
    std::erase(w._stillEnemies, enemy);
    // The groups come in a fixed order. Wave enemies start once the still ones are dead, even
    // while others fight on, and more follow with each death; bosses and the next wave need an
    // empty stage.
    if (!w._stillEnemies.empty()) return;
    if (!w._waveEnemies.empty()) {
        _bossInTheScene = false;
        _spawnSameTime = false;
        _randomSpawnOffset = {2.0f, 5.0f};
        SpawnEnemy(w._waveEnemies);
        return;
    }
    if (!_activeEnemies.empty()) return;
    if (!w._bossEnemies.empty()) {
        // The flag is tested before it is set, so the music is scheduled when the bosses arrive
        // and not a second time while it stays set.
        if (!_bossInTheScene) Invoke("BossMusic", 1.5f, [this] { BossMusic(); });
        _bossInTheScene = true;
        _spawnSameTime = true;
        _randomSpawnOffset = {7.0f, 10.0f};
        SpawnEnemy(w._bossEnemies);
        return;
    }
    if (_currentWaveInd + 1 < static_cast<int>(_levelDesignScript->_waves.size())) {
        // Taken from the old wave before the index moves on; OnFrame measures the player against
        // it.
        _prewiusWaveEndPoint = w._endPoint;
        if (_handPointer) _handPointer->ActivateHandPointer();
        _checkPlayerInWave = true;
        ++_currentWaveInd;
        SetWave();
        return;
    }
    // Set for a win as well, which stops crates from falling during the 3 seconds before the
    // panel. Cancelling the timer first leaves one pending call even if this point is reached
    // twice.
    _gameOver = true;
    if (_camFollow) _camFollow->Reset();
    if (_camSlowMotionDelay) _camSlowMotionDelay->StartSlowMotionDelay(1.5f);
    CancelInvoke("LevelCompLeted");
    Invoke("LevelCompLeted", 3.0f, [this] { LevelCompLeted(); });
}

// _gameOver takes effect at once, while the panel and the saving wait 2.5 seconds.
void GamePlayManager::PlayerDie() {
    _gameOver = true;
    if (_camFollow) _camFollow->Reset();
    CancelInvoke("GameOver");
    Invoke("GameOver", 2.5f, [this] { GameOver(); });
}

// Oranges from a lost level are kept. The full total is written, not an amount to add, so saving
// again after a revival counts nothing twice.
void GamePlayManager::GameOver() {
    DataFunctions::SaveData(Config::PP_Orange_Count, _totalOranges);
    if (_gameOverScript)
        _gameOverScript->FillValues(_levelCompletePercent, _collectedOranges, _totalOranges, _secondChanceUsed,
                                    RevivalPrice());
    if (_gamePlayMenu) _gamePlayMenu->GameOverMenu();
    if (_colorEffectScript) _colorEffectScript->DisableEffect();
    if (_powerUpScript) _powerUpScript->ResetUI();
    Music(Tracks::GameOver);
    CancelInvoke("DropCrate");
}

// Undoes what PlayerDie and GameOver changed: the flag, the menu, the crate timer and the music.
// The start time and damage taken are not reset here, so the rank covers the part before the death
// too.
void GamePlayManager::RevivePlayer() {
    engine().SetTimeScale(1.0f);
    _gameOver = false;
    _secondChanceUsed = true;
    if (_playerControl) _playerControl->Reset();
    if (_gamePlayMenu) _gamePlayMenu->HUDMenu();
    StartCrates();
    if (_levelDesignScript && _levelDesignScript->_specialBossScene) {
        Music(Tracks::SPBoss);
    } else if (_bossInTheScene) {
        if (_camFollow) _camFollow->BossEffect();
        Music(Tracks::Boss);
    } else {
        if (_camFollow) _camFollow->Reset();
        Music(Tracks::Game);
    }
}

// Runs from the timer set in EnemyDie. The Batch lives until the method returns, so the play
// counter written last to the plain store is held back with the rest.
void GamePlayManager::LevelCompLeted() {
    // The oranges, the unlock and the play counter reach the disk together,
    // so a kill never credits the oranges without the unlock.
    DataFunctions::Batch batch;
    DataFunctions::SaveData(Config::PP_Orange_Count, _totalOranges);
    _levelCompleted = true;
    // The rank, and the best of this level on this difficulty, which never goes down.
    _rank = ScoreRank(RankSoFar());
    const std::string rankKey = Config::BestRankKey(_currentLevel, DataFunctions::StoredDifficulty());
    // A level never ranked reads 0, so a rank above 0 counts as a new best; equalling the old one
    // does not.
    _newBestRank = DataFunctions::GetIntData(rankKey) < _rank.rank;
    if (_newBestRank) DataFunctions::SaveData(rankKey, _rank.rank);
    // The next level is unlocked (the stored value never goes down) and the panel shows what comes next.
    if (_levelCompletedScript) {
        _levelCompletedScript->CheckNextLevelExists(_currentLevel);
        _levelCompletedScript->FillValues(_collectedOranges, 0, _totalOranges);
        _levelCompletedScript->ShowRank(_rank.rank, _newBestRank);
    } else {
        // Without a panel the unlock is done here, under a key for the current difficulty.
        // Finishing level 3 stores 4, and replaying level 2 afterwards leaves the 4.
        const std::string key = Config::UnlockedLevelKey(DataFunctions::StoredDifficulty());
        if (DataFunctions::GetIntData(key) < _currentLevel + 1) DataFunctions::SaveData(key, _currentLevel + 1);
    }
    if (_gamePlayMenu) _gamePlayMenu->LevelCompletedMenu();
    if (_colorEffectScript) _colorEffectScript->DisableEffect();
    if (_powerUpScript) _powerUpScript->ResetUI();
    Music(Tracks::GameOver);
    CancelInvoke("DropCrate");
    playtime = DataFunctions::GetPlainIntData(Config::PP_PlayTime, 0) + 1;
    DataFunctions::SavePlainData(Config::PP_PlayTime, playtime);
}

// Collects the inputs for ScoreRank without changing anything. _allEnemieCount includes enemies
// that joined during the level, and a missing player counts as a maximum health of 1.
RankInputs GamePlayManager::RankSoFar() const {
    RankInputs in;
    in.seconds = static_cast<float>(time().time - _levelStartTime);
    in.enemies = _allEnemieCount;
    in.difficultyMultiplier = Config::DifficultyMultiplier(DataFunctions::StoredDifficulty());
    in.damageTaken = _damageTaken;
    const CharacterControl* player = PlayerFighter();
    in.maximumHealth = player ? player->_maximumHealth : 1.0f;
    in.longestCombo = _combos.longest();
    return in;
}

// Adds the level's haul a second time: a total of 120 with 20 collected becomes 140.
// _collectedOranges stays as it is, so each further call would add it again. This happens outside
// the Batch of LevelCompLeted and is saved on its own.
void GamePlayManager::DoubleOranges() {
    _totalOranges += _collectedOranges;
    DataFunctions::SaveData(Config::PP_Orange_Count, _totalOranges);
    if (_levelCompletedScript) _levelCompletedScript->FillValues(_collectedOranges, _collectedOranges, _totalOranges);
    if (_makeNoise) _makeNoise->PlaySFX(Sounds::Pick);
}

// The percentage is of the maximum health, not the current one: 25 percent of 200 passes 50 to
// SetHealth.
void GamePlayManager::PickBanana(float percent, pulp::Object* banana) {
    if (CharacterControl* p = PlayerFighter()) p->SetHealth(p->_maximumHealth * percent / 100.0f);
    if (_makeNoise) _makeNoise->PlaySFX(Sounds::Pick);
    std::erase(_bananaTransform, banana);
}

// Works like PickBanana but on the enemy's own fighter, so the same banana is worth more to an
// enemy with a larger maximum health.
void GamePlayManager::EnemyPickedBanana(EnemyControl* enemy, float percent, pulp::Object* banana) {
    if (CharacterControl* f = enemy->_characterControl) f->SetHealth(f->_maximumHealth * percent / 100.0f);
    if (_makeNoise) _makeNoise->PlaySFX(Sounds::Pick);
    std::erase(_bananaTransform, banana);
}
