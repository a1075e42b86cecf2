#pragma once
// The stage panel of the character menu: a row of stages, each locked with a
// price in oranges or free to play. The player selects one (stored as
// "CURRENT_SELECTD_STAGE" for the level's camera and lighting), buys it if it
// is locked, and starts it: stage index i is level i + 1, played with the
// fighter chosen in the character menu.
//
// Its orange total is kept in step with the character menu's: before a price
// is compared the stored total is read again, and after a purchase the menu's
// copy is refreshed, so neither screen undoes the other.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace pulp {
class UIText;
class UIButton;
}  // namespace pulp
class MenuManager;
class MakeNoise;

struct Stage {
    std::string StageName;  // also the prefix of the stage's lock key
    int Price = 0;          // 0: never locked
    pulp::UIButton* stageBTN = nullptr;  // interactable only while unlocked
    pulp::Object* lockImage = nullptr;
    pulp::Object* selectionImage = nullptr;
    bool IsLocked = true;

    void VisitFields(pulp::FieldVisitor& v) {
        v("StageName", StageName);
        v("Price", Price);
        v("stageBTN", stageBTN);
        v("lockImage", lockImage);
        v("selectionImage", selectionImage);
        v("IsLocked", IsLocked);
    }

    void InitStage();
    void LockStage();
    void UnlockThisStage();
    void SelectThis();
    void DeSelect();
};

class StageSelectionManager : public pulp::Component {
    PULP_COMPONENT(StageSelectionManager)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;     // the lock states, read again
    void OnFirstActive() override;  // every stage unlocked, the panel hidden

    // ---- bound to the panel's controls ----
    void SelectThisStage(int stageNumber);
    void BuyThisStage();
    void PlayWithThisLevel();
    void UnlockAllStages();
    // Opening and closing the panel, with the fighter figures out of the way.
    void ShowStages();
    void HideStages();

    // ---- internal ----
    void MakeReady();
    void UpdateText();
    void HighLightThisScreen(int stageNumber);
    // Reads the stored total again (unless testing), for the character menu may have spent since.
    void RefreshOrangeCount();

    pulp::Object* stageSelectionHolder = nullptr;
    pulp::UIText* cashTEXT = nullptr;
    pulp::Object* notEnoughCash = nullptr;
    pulp::Object* playBTN = nullptr;
    pulp::Object* buyBTN = nullptr;
    pulp::UIText* priceTEXT = nullptr;
    std::vector<Stage> Stages;
    int _orangeCount = 0;
    int CURRENT_SELECTD_STAGE = 0;
    MenuManager* menuManager = nullptr;
    bool isTesting = false;
    MakeNoise* _makeNoise = nullptr;

private:
    bool HasStage(int n) const { return n >= 0 && n < static_cast<int>(Stages.size()); }
};
