#pragma once
// The level manager, root of the gameplay scene. When its object is created it
// builds the whole level from its design: the player's fighter, every enemy
// of every wave (hidden), their strength from difficulty and level number,
// and the pool of orange pickups.
#include <string>
#include <vector>

#include "level/LevelRank.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

class PlayerControl;
class EnemyControl;
class CharacterControl;
class Weapons;
class Orange;
class LevelDesignScript;
class HUDScript;
class MakeNoise;
class CamFollow;
class CamShake;
class CamSlowMotionDelay;
class ColorEffectScript;
class GiveMeTheMusic;
class PowerUpScript;
class HandPointer;
class GamePlayMenu;
class GameOverScript;
class LevelCompletedScript;

// Final: every pickup made at set-up looks the manager up among all the
// scene's components, and a final type is told by its exact type.
class GamePlayManager final : public pulp::Component {
    PULP_COMPONENT(GamePlayManager)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstActive() override;  // the level starts
    void OnFrame() override;

    // The set-up of the level; runs when the object is created.
    void SetUpLevel();
    // Loads and checks the templates the level instantiates only while it runs.
    void CheckMidLevelTemplates();
    // ---- waves and stage bounds ----
    void SetWave();
    void SpawnEnemy(std::vector<EnemyControl*>& group);
    pulp::Vec3 FindEnemySpawnPoint();
    void GiveWeapon(EnemyControl* enemy);
    void CalculateLeftRightBounds();
    void UnlockLeftRightCalculate() { _clampCharacterPositions = true; }
    // The one stage clamp that fighters, weapons and pickups share: `p` held
    // in the walkable band (_up.._down), and when `alongStage` between the
    // stage's ends (_left.._right) moved in by `inset`.
    pulp::Vec3 ClampToStage(pulp::Vec3 p, bool alongStage, float inset) const;
    void BossMusic();
    // One falling-crate tick; repeats while the level runs.
    void DropCrate();

    // ---- rewards and the end of a level ----
    void EnemyDie(EnemyControl* enemy);
    void PlayerDie();
    void GameOver();
    void RevivePlayer();
    void LevelCompLeted();
    // What a won level's rank is made of (see LevelRank.h): blows the player
    // landed and took, counted as the reactions happen.
    void NoteBlowLanded() { _combos.Landed(time().time); }
    void NotePlayerHurt(float damage) {
        _damageTaken += damage;
        _combos.Hurt();
    }
    RankInputs RankSoFar() const;
    void DoubleOranges();
    void PickOrange(Orange* orange);
    void PickBanana(float percent, pulp::Object* banana);
    void EnemyPickedBanana(EnemyControl* enemy, float percent, pulp::Object* banana);
    void BananaSpawned(pulp::Object* banana) { _bananaTransform.push_back(banana); }
    int RevivalPrice() const { return _levelOrangeCount / 2; }
    // A fighter placed by a scenario or a test gets the set-up the level gives its own.
    void SetUpSpawnedEnemy(EnemyControl* enemy);

    // Level values shared by set-up and tests: S(x, k) of the strength table.
    static float Scaled(float base, float multiplier, int level, int offset);
    static int OrangeBudget(float multiplier, int level);
    static std::vector<int> OrangeShares(int budget, int enemies);
    static std::vector<int> PickupSplit(int oranges);

    pulp::TemplateRef _playerPrefab;
    int _currentLevel = 0;
    PlayerControl* _playerControl = nullptr;
    std::vector<EnemyControl*> _activeEnemies;
    std::vector<Weapons*> _allWeapons;
    std::vector<Weapons*> _availableWeapons;
    std::vector<Orange*> _oranges;
    int _currentWaveInd = 0;
    bool _gameOver = false;
    bool _secondChanceUsed = false;
    bool _levelCompleted = false;
    float _levelCompletePercent = 0.0f;
    int _allEnemieCount = 0;
    int _currentEnemieCount = 0;
    int _totalOranges = 0;
    int _levelOrangeCount = 0;
    int _collectedOranges = 0;
    LevelDesignScript* _levelDesignScript = nullptr;
    GamePlayMenu* _gamePlayMenu = nullptr;
    GameOverScript* _gameOverScript = nullptr;
    LevelCompletedScript* _levelCompletedScript = nullptr;
    HUDScript* _hUDScript = nullptr;
    PowerUpScript* _powerUpScript = nullptr;
    HandPointer* _handPointer = nullptr;
    CamFollow* _camFollow = nullptr;
    CamShake* _camShake = nullptr;
    CamSlowMotionDelay* _camSlowMotionDelay = nullptr;
    ColorEffectScript* _colorEffectScript = nullptr;
    GiveMeTheMusic* _giveMeTheMusic = nullptr;
    MakeNoise* _makeNoise = nullptr;
    float _up = 0.0f, _down = 0.0f, _left = 0.0f, _right = 0.0f;
    bool _bossInTheScene = false;
    bool _checkPlayerInWave = false;
    float _prewiusWaveEndPoint = 0.0f;
    pulp::Vec2 _randomSpawnOffset{0.0f};
    bool _spawnSameTime = false;
    bool _spawnLeft = false;
    int playtime = 0;
    bool _clampCharacterPositions = false;
    std::vector<pulp::Object*> _bananaTransform;
    double _levelStartTime = 0.0;
    float _damageTaken = 0.0f;
    ComboCounter _combos;
    RankScore _rank;  // of the level just won
    bool _newBestRank = false;

private:
    EnemyControl* MakeEnemy(const pulp::TemplateRef& t, const pulp::Vec3& position, const std::string& name);
    void SetEnemyStrength(EnemyControl* enemy, int normalEnemies);
    void StartCrates();
    void Music(const char* name);
    void Show(EnemyControl* enemy);
    CharacterControl* PlayerFighter() const;
    void MakeOrangePickups(int count);
};
