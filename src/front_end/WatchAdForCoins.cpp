/*
 * Answers the two reward buttons by adding oranges to the stored total and showing the result.
 * Each button's action logs a line, then grants at once through GrantOranges, whose return value
 * becomes _orangeCount and goes to the coin texts. On a screen with a MainMenuManager the buttons
 * are left to that component.
 */
#include "front_end/WatchAdForCoins.h"

#include "front_end/MainMenuManager.h"
#include "front_end/Oranges.h"
#include "platform/core/Object.h"
#include "platform/io/Log.h"
#include "platform/ui/UILayout.h"

PULP_REGISTER_COMPONENT(WatchAdForCoins);

void WatchAdForCoins::OnCreate() {
    // A screen that has a home screen manager already grants the rewards
    // there; answering the same buttons too would grant them twice.
    if (scene().FindComponent<MainMenuManager>(true)) {
        pulp::Log::Warning("WatchAdForCoins on " + object().Path() +
                           ": this screen's MainMenuManager grants the rewards; this one stays out");
        // Leaves both actions unbound, but OnFirstActive doesn't depend on them and still shows
        // the total.
        return;
    }
    auto& actions = pulp::UIActions::Of(scene());
    actions.Bind(this, "Reward500", [this] {
        ShowAddFor500Coins();
        Ad500Coins();
    });
    actions.Bind(this, "Reward1000", [this] {
        ShowAddFor1000Coins();
        Ad1000Coins();
    });
}

void WatchAdForCoins::OnFirstActive() {
    // Replaces whatever value the field was loaded with, so the stored total is what appears.
    _orangeCount = StoredOranges();
    UpdateCoinTEXT(_orangeCount);
}

void WatchAdForCoins::ShowAddFor500Coins() { pulp::Log::Info("show VideoAd 500 coins"); }
void WatchAdForCoins::ShowAddFor1000Coins() { pulp::Log::Info("show VideoAd 1000 coins"); }

void WatchAdForCoins::Ad500Coins() {
    // Takes the total from the grant instead of adding 500 to _orangeCount, which may be out of
    // date if oranges changed elsewhere.
    _orangeCount = GrantOranges(500);
    UpdateCoinTEXT(_orangeCount);
}

void WatchAdForCoins::Ad1000Coins() {
    _orangeCount = GrantOranges(1000);
    UpdateCoinTEXT(_orangeCount);
}

void WatchAdForCoins::UpdateCoinTEXT(int coins) { ShowOranges(coinText, coins); }
