#pragma once
// The rewarded-video rewards (+500, +1000 oranges) for a screen without a home
// screen manager; the reward buttons grant their oranges directly.
#include <vector>

#include "platform/core/Component.h"

namespace pulp {
class UIText;
}

class WatchAdForCoins : public pulp::Component {
    PULP_COMPONENT(WatchAdForCoins)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("coinText", coinText);
        v("_orangeCount", _orangeCount);
    }
    void OnCreate() override;
    void OnFirstActive() override;  // shows the stored total

    void ShowAddFor500Coins();
    void ShowAddFor1000Coins();
    void Ad500Coins();
    void Ad1000Coins();
    void UpdateCoinTEXT(int coins);

    std::vector<pulp::UIText*> coinText;
    int _orangeCount = 0;
};
