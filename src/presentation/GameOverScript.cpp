/*
 * Fills the game-over panel from the numbers its caller passes in. FillValues writes the taunt and
 * the counts first, then lays out the two sides according to whether the second chance is spent.
 * Text and layout fields that are not set are skipped, so a panel may lack some of them.
 */
#include "presentation/GameOverScript.h"

#include <cstdio>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "presentation/PanelLook.h"

PULP_REGISTER_COMPONENT(GameOverScript);

void GameOverScript::VisitFields(pulp::FieldVisitor& v) {
    v("GetupMessages", GetupMessages);
    v("GetupMessagesEarly", GetupMessagesEarly);
    v("_getupMessageText", _getupMessageText);
    v("_levelCompletedPercentText", _levelCompletedPercentText);
    v("_collectedOrangesText", _collectedOrangesText);
    v("_totalOrangesCountText", _totalOrangesCountText);
    v("_reviveForOrangeBtn", _reviveForOrangeBtn);
    v("_reviveForOrangeCountText", _reviveForOrangeCountText);
    v("_leftSide", _leftSide);
    v("_rightSide", _rightSide);
}

void GameOverScript::OnCreate() {
    // Both lists are assigned whole, so whatever they held before this call is replaced.
    GetupMessages = {"Stand Up And FIGHT!",          "Giving Up That Easy?",         "HEY! Gang Is Still There!",
                     "Can't Reach To BOSS?",         "Get Up! You Have More To Fight.", "Hey! Give Yourself Up To This!",
                     "Hey! Beat Them. They Are Not Real!"};
    GetupMessagesEarly = {"Wow! That Was Quick!", "Is That All You Got!", "Do You Know You Can Punch?",
                          "Why Don't You Kick Next Time!"};
}

void GameOverScript::FillValues(float percent, int collectedOranges, int totalOranges, bool secondChanceUsed,
                                int reviveForOrangeCount) {
    // Exactly 15 percent still counts as early; the other list starts just above it.
    const std::vector<std::string>& taunts = percent > 15.0f ? GetupMessages : GetupMessagesEarly;
    if (_getupMessageText && !taunts.empty())
        _getupMessageText->text = taunts[static_cast<std::size_t>(random().Range(0, static_cast<int>(taunts.size())))];
    char share[32];
    // The doubled sign prints one percent sign in front of the number: 42.25 or so becomes "%
    // 42.2", and 100 becomes "% 100.0".
    std::snprintf(share, sizeof share, "%% %.1f", percent);
    if (_levelCompletedPercentText) _levelCompletedPercentText->text = share;
    if (_collectedOrangesText) _collectedOrangesText->text = std::to_string(collectedOranges);
    if (_totalOrangesCountText) _totalOrangesCountText->text = std::to_string(totalOranges);

    // With the chance spent, the left side goes and the right side takes offset 0. The return
    // leaves the revive text and button as they were.
    if (secondChanceUsed) {
        if (_leftSide) _leftSide->SetActive(false);
        if (_rightSide) _rightSide->offset = pulp::Vec2(0.0f, 0.0f);
        return;
    }
    // Both sides are set again here, so a panel filled earlier with the chance spent gets its
    // two-sided layout back.
    if (_leftSide) _leftSide->SetActive(true);
    if (_rightSide) _rightSide->offset = pulp::Vec2(440.0f, 0.0f);
    if (_reviveForOrangeCountText)
        _reviveForOrangeCountText->text = "Revive for\n" + std::to_string(reviveForOrangeCount) + " Oranges";
    // A balance equal to the price is enough: 50 oranges meet a price of 50, 49 do not.
    SetButtonOffer(_reviveForOrangeBtn, totalOranges >= reviveForOrangeCount, {0});
}
