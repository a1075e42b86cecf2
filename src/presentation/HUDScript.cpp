/*
 * Writes the fight's state into the scene's UI objects. Callers push each change in through the
 * Change and Effect methods; the frame step only switches the enemy panel on or off. A widget the
 * scene leaves unset is skipped. The hit counter and the info words share effectInd, which picks a
 * side's text and the animation at the same index, and both clear themselves through named delayed
 * calls that a newer event cancels and restarts. OnCreate builds the animation lists these effects
 * fire.
 */
#include "presentation/HUDScript.h"

#include <cstdio>

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

PULP_REGISTER_COMPONENT(HUDScript);

void HUDScript::VisitFields(pulp::FieldVisitor& v) {
    v("_playerPortrait", _playerPortrait);
    v("_playerNameText", _playerNameText);
    v("_playerHealthBar", _playerHealthBar);
    v("_enemyStatusHolder", _enemyStatusHolder);
    v("_enemyNameText", _enemyNameText);
    v("_enemyHealthBar", _enemyHealthBar);
    v("_currentEnemyObject", _currentEnemyObject);
    v("_levelNameText", _levelNameText);
    v("_levelDiffucultyText", _levelDiffucultyText);
    v("_diffucultyColors", _diffucultyColors);
    v("_levelProgressText", _levelProgressText);
    v("_levelBar", _levelBar);
    v("_collectedOrangeText", _collectedOrangeText);
    v("_colors", _colors);
    v("_hitText", _hitText);
    v("_hitTextAnim", _hitTextAnim);
    v("_hitValue", _hitValue);
    v("_InfoText", _InfoText);
    v("_InfoTextAnim", _InfoTextAnim);
    v("effectInd", effectInd);
}

void HUDScript::OnCreate() {
    if (_enemyStatusHolder) _enemyStatusHolder->SetActive(false);
    // A null text still takes a place in the result, so animation i belongs to text i; leaving it
    // out would shift later ones to the wrong side.
    const auto animationsOf = [](const std::vector<pulp::UIText*>& texts) {
        std::vector<pulp::UIAnimation*> anims;
        for (auto* t : texts) anims.push_back(t ? t->object().GetComponent<pulp::UIAnimation>() : nullptr);
        return anims;
    };
    _hitTextAnim = animationsOf(_hitText);
    _InfoTextAnim = animationsOf(_InfoText);
    ClearInfoTexts();
}

void HUDScript::Fire(const std::vector<pulp::UIAnimation*>& anims, int index) {
    if (index < static_cast<int>(anims.size()) && anims[index]) anims[index]->SetTrigger("Hit");
}

void HUDScript::OnFrame() {
    if (!_currentEnemyObject || !_enemyStatusHolder) return;
    // The destroyed test has to come before activeInHierarchy, and dropping the pointer keeps
    // later frames from touching the object.
    if (_currentEnemyObject->destroyed()) {
        _currentEnemyObject = nullptr;
        return;
    }
    const bool show = _currentEnemyObject->activeInHierarchy();
    if (_enemyStatusHolder->activeSelf() != show) _enemyStatusHolder->SetActive(show);
}

void HUDScript::ChangePlayerNamePortrait(const std::string& name, const std::string& portrait) {
    if (_playerNameText) _playerNameText->text = name;
    if (_playerPortrait) _playerPortrait->sprite = portrait;
}

void HUDScript::ChangePlayerHealth(float maxValue, float currentValue) {
    if (_playerHealthBar && maxValue > 0.0f) _playerHealthBar->fillAmount = currentValue / maxValue;
}

// Records the enemy and fills in its name and bar; the panel itself is switched by the next
// OnFrame, if the enemy is active. Health of 30 out of 120 fills the bar to 0.25, and a maxValue
// of zero or less leaves it as it was, which avoids the division.
void HUDScript::ChangeEnemyStatus(float maxValue, float currentValue, const std::string& name, pulp::Object* enemy) {
    _currentEnemyObject = enemy;
    if (_enemyNameText) _enemyNameText->text = name;
    if (_enemyHealthBar && maxValue > 0.0f) _enemyHealthBar->fillAmount = currentValue / maxValue;
}

void HUDScript::ChangeLevelName(int level) {
    const int difficulty = DataFunctions::StoredDifficulty();
    for (auto* t : _levelNameText)
        if (t) t->text = "Level " + std::to_string(level) + " complete";
    for (auto* t : _levelDiffucultyText) {
        if (!t) continue;
        t->text = std::string(Config::Diffuculties[difficulty]);
        // The scene's colour list may be shorter than the difficulty needs; the text then keeps
        // the colour it has.
        if (difficulty < static_cast<int>(_diffucultyColors.size())) t->color = _diffucultyColors[difficulty];
    }
}

// Takes percent on a 0 to 100 scale, while fillAmount is a fraction: 45.5 gives the text "% 45.5"
// and a bar at 0.455.
void HUDScript::ChangeLevelStatus(float percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%% %.1f", percent);
    for (auto* t : _levelProgressText)
        if (t) t->text = text;
    for (auto* bar : _levelBar)
        if (bar) bar->fillAmount = percent / 100.0f;
}

void HUDScript::ChangeCollectedOrangeText(int value) {
    if (_collectedOrangeText) _collectedOrangeText->text = std::to_string(value);
}

void HUDScript::Decorate(pulp::UIText* text) {
    if (!_colors.empty()) text->color = _colors[random().Range(0, static_cast<int>(_colors.size()))];
    // Sets the angle outright instead of adding to it, so tilts from earlier pops do not build up.
    text->object().SetLocalEulerAngles(pulp::Vec3(0.0f, 0.0f, static_cast<float>(random().Range(-20, 20))));
}

void HUDScript::HitTextEffect(int direction) {
    effectInd = direction == 1 ? 0 : 1;
    // One count serves both sides, and it rises even when this side has no text.
    ++_hitValue;
    if (effectInd < static_cast<int>(_hitText.size()) && _hitText[effectInd]) {
        pulp::UIText* text = _hitText[effectInd];
        Decorate(text);
        text->text = std::to_string(_hitValue) + " HIT!";
    }
    Fire(_hitTextAnim, effectInd);
    // Hits less than 0.75 s apart keep counting; the counter leaves the screen with its count.
    CancelInvoke("ResetHitValue");
    // Hits at 0, 0.5 and 1.0 s read 1, 2 and 3; the last one restarts the wait, so the texts clear
    // at 1.75 s and the next hit reads 1.
    Invoke("ResetHitValue", 0.75f, [this] {
        ResetHitValue();
        for (auto* t : _hitText)
            if (t) t->text.clear();
    });
}

void HUDScript::InfoTextEffect(const std::string& text, int direction) {
    effectInd = direction == 1 ? 0 : 1;
    if (effectInd < static_cast<int>(_InfoText.size()) && _InfoText[effectInd]) {
        Decorate(_InfoText[effectInd]);
        _InfoText[effectInd]->text = text;
    }
    // The word pops a moment later, then clears.
    CancelInvoke("InfoAnim");
    // A second word within 0.2 s cancels the first one's pop, so a single animation runs for the
    // two.
    Invoke("InfoAnim", 0.2f, [this] { InfoAnim(); });
}

void HUDScript::InfoAnim() {
    Fire(_InfoTextAnim, effectInd);
    // Words popping at 0.2 and 0.9 s clear at 1.9 s; without the cancel, the first word's clear
    // would wipe the second at 1.2 s.
    CancelInvoke("ClearInfo");
    Invoke("ClearInfo", 1.0f, [this] {
        for (auto* t : _InfoText)
            if (t) t->text.clear();
    });
}

void HUDScript::ClearInfoTexts() {
    for (auto* t : _hitText)
        if (t) t->text.clear();
    for (auto* t : _InfoText)
        if (t) t->text.clear();
}
