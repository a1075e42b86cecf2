#pragma once
// The level-completed panel: the oranges, the doubling offer (once per level),
// and the next-level button or, after the last level, the coming-soon notice.
#include "platform/core/Component.h"
#include "platform/ui/UI.h"

class LevelCompletedScript : public pulp::Component {
    PULP_COMPONENT(LevelCompletedScript)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void FillValues(int collectedOranges, int videoBonusOranges, int totalOranges);
    // Unlocks the level after currentLevel and shows what comes next.
    void CheckNextLevelExists(int currentLevel);
    // The rank letter, and whether it is the best yet for this level and difficulty.
    void ShowRank(int rank, bool newBest);

    pulp::UIText* _collectedOrangesText = nullptr;
    pulp::UIText* _videoBonusOrangesText = nullptr;
    pulp::UIText* _totalOrangesCountText = nullptr;
    pulp::UIText* _doubleYourOrangeText = nullptr;
    pulp::Object* CommingSoonText = nullptr;
    pulp::Object* NextLevelBtn = nullptr;
    pulp::UIButton* _doubleOrangeBtn = nullptr;
    pulp::UIText* _rankText = nullptr;
    pulp::Object* _newBestRank = nullptr;
};
