#pragma once
// The power-up bar: filled by the player's blows, drained by hits taken and by
// time; full starts power-up mode, empty ends it.
#include "platform/core/Component.h"
#include "platform/ui/UI.h"

class GamePlayManager;

class PowerUpScript : public pulp::Component {
    PULP_COMPONENT(PowerUpScript)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("_powerUpInfoText", _powerUpInfoText);
        v("_powerUpBar", _powerUpBar);
        v("_dropValue", _dropValue);
    }
    void OnCreate() override { ResetUI(); }
    void OnFrame() override;

    void SetPowerUpBarValue(float value);
    void ResetUI();
    void ShowInfoText(bool show);
    float Fill() const { return _powerUpBar ? _powerUpBar->fillAmount : 0.0f; }

    GamePlayManager* _gamePlayManager = nullptr;
    pulp::UIText* _powerUpInfoText = nullptr;
    pulp::UIImage* _powerUpBar = nullptr;
    float _dropValue = 0.04f;

private:
    void EndPowerUp();
};
