#pragma once
// The home screen: the one-time starting gift, the orange total, the settings
// and exit panels, links, the way on to the next scene, quitting, and the two
// rewarded-video rewards. The reward buttons grant their oranges directly;
// the video itself is the advertising service's business.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace pulp {
class UIText;
}

class MainMenuManager : public pulp::Component {
    PULP_COMPONENT(MainMenuManager)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstActive() override;

    void ShowSettingMenu();
    void HideSettingMenu();
    // A panel of the settings' own (accessibility, controls) takes their
    // place, and closing it goes back to them.
    void ShowSettingsPanel(pulp::Object* panel, bool show);
    void ShowExitMenu();
    void HideExitMenu();
    void StartLevel(const std::string& levelName);
    void OpenLink(const std::string& link);
    void ShowAddFor500Coins();
    void ShowAddFor1000Coins();
    void Ad500Coins();
    void Ad1000Coins();
    void UpdateCoinTEXT(int coins);
    void ExitGame();

    std::vector<pulp::UIText*> coinText;
    int _orangeCount = 0;
    pulp::Object* settingMenu = nullptr;
    pulp::Object* exitMenu = nullptr;
    pulp::Object* accessMenu = nullptr;
    pulp::Object* controlsMenu = nullptr;
    pulp::Object* playerHolder = nullptr;  // the fighter figure; hidden while a panel is open

private:
    void ShowPanel(pulp::Object* panel, bool show);
};
