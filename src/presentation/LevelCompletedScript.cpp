/*
 * Fills the level-completed panel from numbers its caller passes in and records the unlocked
 * level. FillValues, CheckNextLevelExists and ShowRank touch separate widgets and do not depend on
 * each other's order. Only CheckNextLevelExists writes stored data; the orange counts are just
 * displayed, and the total is shown as given, not added up here.
 */
#include "presentation/LevelCompletedScript.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/LevelRank.h"
#include "platform/core/Object.h"
#include "presentation/PanelLook.h"

PULP_REGISTER_COMPONENT(LevelCompletedScript);

void LevelCompletedScript::VisitFields(pulp::FieldVisitor& v) {
    v("_collectedOrangesText", _collectedOrangesText);
    v("_videoBonusOrangesText", _videoBonusOrangesText);
    v("_totalOrangesCountText", _totalOrangesCountText);
    v("_doubleYourOrangeText", _doubleYourOrangeText);
    v("CommingSoonText", CommingSoonText);
    v("NextLevelBtn", NextLevelBtn);
    v("_doubleOrangeBtn", _doubleOrangeBtn);
    v("_rankText", _rankText);
    v("_newBestRank", _newBestRank);
}

void LevelCompletedScript::ShowRank(int rank, bool newBest) {
    if (_rankText) _rankText->text = std::string(RankLetter(rank));
    if (_newBestRank) _newBestRank->SetActive(newBest);
}

void LevelCompletedScript::FillValues(int collectedOranges, int videoBonusOranges, int totalOranges) {
    // The offer stands until it is taken: a bonus shown means it was.
    SetButtonOffer(_doubleOrangeBtn, videoBonusOranges == 0, {1, 2});
    if (_collectedOrangesText) _collectedOrangesText->text = std::to_string(collectedOranges);
    if (_videoBonusOrangesText) _videoBonusOrangesText->text = std::to_string(videoBonusOranges);
    if (_totalOrangesCountText) _totalOrangesCountText->text = std::to_string(totalOranges);
    // Doubling adds the collected amount once more, so 12 oranges offer "+12".
    if (_doubleYourOrangeText) _doubleYourOrangeText->text = "+" + std::to_string(collectedOranges);
}

void LevelCompletedScript::CheckNextLevelExists(int currentLevel) {
    const std::string key = Config::UnlockedLevelKey(DataFunctions::StoredDifficulty());
    // Progress is kept per difficulty and only ever raised: replaying level 2 with 5 already
    // unlocked leaves 5 stored.
    if (DataFunctions::GetIntData(key) < currentLevel + 1) DataFunctions::SaveData(key, currentLevel + 1);
    if (CommingSoonText) CommingSoonText->SetActive(false);
    if (NextLevelBtn) NextLevelBtn->SetActive(false);
    // With CityTotalLevel at 10, finishing level 9 shows the button (10 < 10 is false) and
    // finishing level 10 shows the notice.
    if (Config::CityTotalLevel < currentLevel + 1) {
        if (CommingSoonText) CommingSoonText->SetActive(true);
    } else if (NextLevelBtn) {
        NextLevelBtn->SetActive(true);
    }
}
