#pragma once
// The game-over panel: a taunt, the share of the level done, the oranges, and
// the offer to come back for oranges (once per level).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UI.h"

class GameOverScript : public pulp::Component {
    PULP_COMPONENT(GameOverScript)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void FillValues(float percent, int collectedOranges, int totalOranges, bool secondChanceUsed,
                    int reviveForOrangeCount);

    std::vector<std::string> GetupMessages;
    std::vector<std::string> GetupMessagesEarly;
    pulp::UIText* _getupMessageText = nullptr;
    pulp::UIText* _levelCompletedPercentText = nullptr;
    pulp::UIText* _collectedOrangesText = nullptr;
    pulp::UIText* _totalOrangesCountText = nullptr;
    pulp::UIButton* _reviveForOrangeBtn = nullptr;
    pulp::UIText* _reviveForOrangeCountText = nullptr;
    pulp::Object* _leftSide = nullptr;
    pulp::UIRect* _rightSide = nullptr;
};
