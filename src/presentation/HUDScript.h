#pragma once
// The in-game overlay: player and enemy status, level title, difficulty,
// progress and collected oranges, and the hit counter and info words that pop
// up beside the fighter concerned (each text's UIAnimation plays on "Hit").
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIAnimation.h"

class HUDScript : public pulp::Component {
    PULP_COMPONENT(HUDScript)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;  // the enemy panel shows while its enemy is in play

    void ChangePlayerNamePortrait(const std::string& name, const std::string& portrait);
    void ChangePlayerHealth(float maxValue, float currentValue);
    void ChangeEnemyStatus(float maxValue, float currentValue, const std::string& name, pulp::Object* enemy);
    void ChangeLevelName(int level);
    void ChangeLevelStatus(float percent);
    void ChangeCollectedOrangeText(int value);
    // The hit counter and the info words, on the side of the struck enemy's facing.
    void HitTextEffect(int direction);
    void InfoTextEffect(const std::string& text, int direction);
    void ClearInfoTexts();
    void ResetHitValue() { _hitValue = 0; }
    void InfoAnim();

    pulp::UIImage* _playerPortrait = nullptr;
    pulp::UIText* _playerNameText = nullptr;
    pulp::UIImage* _playerHealthBar = nullptr;
    pulp::Object* _enemyStatusHolder = nullptr;
    pulp::UIText* _enemyNameText = nullptr;
    pulp::UIImage* _enemyHealthBar = nullptr;
    pulp::Object* _currentEnemyObject = nullptr;
    std::vector<pulp::UIText*> _levelNameText;
    std::vector<pulp::UIText*> _levelDiffucultyText;
    std::vector<pulp::Vec4> _diffucultyColors;
    std::vector<pulp::UIText*> _levelProgressText;
    std::vector<pulp::UIImage*> _levelBar;
    pulp::UIText* _collectedOrangeText = nullptr;
    std::vector<pulp::Vec4> _colors;
    std::vector<pulp::UIText*> _hitText;  // [0] for facing 1, [1] for the other side
    std::vector<pulp::UIAnimation*> _hitTextAnim;  // built at creation: the animation on each _hitText
    int _hitValue = 0;
    std::vector<pulp::UIText*> _InfoText;
    std::vector<pulp::UIAnimation*> _InfoTextAnim;
    int effectInd = 0;

private:
    void Decorate(pulp::UIText* text);
    static void Fire(const std::vector<pulp::UIAnimation*>& anims, int index);
};
