#pragma once
// The records of a level design. They have no behaviour; their values come
// with each level's template.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

class EnemyControl;

struct StillEnemy {
    pulp::TemplateRef _enemy;
    pulp::Vec3 _position{0.0f};
    void VisitFields(pulp::FieldVisitor& v) {
        v("_enemy", _enemy);
        v("_position", _position);
    }
};

struct GiveWeapon {
    int _weapon = 0;
    int _percent = 0;
    void VisitFields(pulp::FieldVisitor& v) {
        v("_weapon", _weapon);
        v("_percent", _percent);
    }
};

struct DropCrate {
    int _bananaChance = 0;
    std::vector<int> _weapons;
    int _spawnChance = 0;
    void VisitFields(pulp::FieldVisitor& v) {
        v("_bananaChance", _bananaChance);
        v("_weapons", _weapons);
        v("_spawnChance", _spawnChance);
    }
};

struct Wave {
    int _maxSpawnEnemyCount = 0;
    std::vector<StillEnemy> stillEnemies;
    std::vector<pulp::TemplateRef> waweEnemies;
    std::vector<pulp::TemplateRef> bossEnemies;
    // The created enemies not yet released, filled by the level set-up.
    std::vector<EnemyControl*> _stillEnemies, _waveEnemies, _bossEnemies;
    float _endPoint = 0.0f;
    void VisitFields(pulp::FieldVisitor& v) {
        v("_maxSpawnEnemyCount", _maxSpawnEnemyCount);
        v("stillEnemies", stillEnemies);
        v("waweEnemies", waweEnemies);
        v("bossEnemies", bossEnemies);
        v("_endPoint", _endPoint);
    }
};

class LevelDesignScript : public pulp::Component {
    PULP_COMPONENT(LevelDesignScript)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    // Throws a ContentError, naming `file` and the field, for a design that could
    // not be played to its end or would break the rules' arithmetic.
    void Check(const std::string& file) const;

    int _diffuculty = 0;
    int _level = 0;
    bool _specialBossScene = false;
    pulp::Vec3 _handleOffset{0.0f};
    std::vector<GiveWeapon> _giveWeapons;
    int _dropPercent = 0;
    float _dropCratefreqSecond = 1.0f;
    float _dropCreateDamage = 6.0f;
    DropCrate _dropCrate;
    float _down = 0.0f;
    float _up = 0.0f;
    float _startPoint = 0.0f;
    std::vector<Wave> _waves;
};
