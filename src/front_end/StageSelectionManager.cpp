/*
 * Shows the stages, tracks which one is selected and sells locked ones for oranges. Each Stage
 * keeps its own lock flag in the plain store, and InitStage brings its button in line with that
 * flag. The panel selects by index, shows either the play or the buy button for it, and passes the
 * choice to the menu manager to start the level. The orange count here is a copy, so it is read
 * again before a purchase and the menu is told afterwards.
 */
#include "front_end/StageSelectionManager.h"

#include "front_end/ActionArgument.h"
#include "front_end/MenuManager.h"
#include "front_end/Oranges.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Object.h"
#include "platform/io/Log.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(StageSelectionManager);

namespace {

constexpr int kTestingOranges = 1000000;

void SetShown(pulp::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- a stage ----

void Stage::InitStage() {
    // A stage stays locked only if its flag is 1 and it has a price. A flag of 1 with price 0 is
    // unlocked, and the flag is saved back as 0. A stage never saved takes the configured default.
    const int a = DataFunctions::GetPlainIntData(Config::StageLockKey(StageName), Config::StageLockedByDefault);
    IsLocked = a == 1;
    if (a == 1 && Price != 0)
        LockStage();
    else
        UnlockThisStage();
    // Every pass through here also drops the highlight, though the panel's selected index is left
    // as it was.
    DeSelect();
}

void Stage::LockStage() {
    IsLocked = true;
    DataFunctions::SavePlainData(Config::StageLockKey(StageName), 1);
    if (stageBTN) stageBTN->interactable = false;
}

void Stage::UnlockThisStage() {
    IsLocked = false;
    DataFunctions::SavePlainData(Config::StageLockKey(StageName), 0);
    if (stageBTN) stageBTN->interactable = true;
    SetShown(lockImage, false);
}

void Stage::SelectThis() { SetShown(selectionImage, true); }

void Stage::DeSelect() { SetShown(selectionImage, false); }

// ---- the panel ----

void StageSelectionManager::VisitFields(pulp::FieldVisitor& v) {
    v("stageSelectionHolder", stageSelectionHolder);
    v("cashTEXT", cashTEXT);
    v("notEnoughCash", notEnoughCash);
    v("playBTN", playBTN);
    v("buyBTN", buyBTN);
    v("priceTEXT", priceTEXT);
    v("Stages", Stages);
    v("_orangeCount", _orangeCount);
    v("CURRENT_SELECTD_STAGE", CURRENT_SELECTD_STAGE);
    v("menuManager", menuManager);
    v("isTesting", isTesting);
    v("_makeNoise", _makeNoise);
}

void StageSelectionManager::OnCreate() {
    // The effect player on this object; a scene that keeps it elsewhere still clicks.
    if (auto* own = object().GetComponent<MakeNoise>())
        _makeNoise = own;
    else if (!_makeNoise)
        _makeNoise = scene().FindComponent<MakeNoise>(true);
    // A menu manager set by the content is kept; the scene is searched only when there is none.
    if (!menuManager) menuManager = scene().FindComponent<MenuManager>(true);
    auto& actions = pulp::UIActions::Of(scene());
    actions.Bind(this, "SelectThisStage", [this](const std::string& argument) {
        if (const auto n = ActionNumber("SelectThisStage", argument)) SelectThisStage(*n);
    });
    actions.Bind(this, "BuyThisStage", [this] { BuyThisStage(); });
    actions.Bind(this, "PlayWithThisLevel", [this] { PlayWithThisLevel(); });
    actions.Bind(this, "UnlockAllStages", [this] { UnlockAllStages(); });
    actions.Bind(this, "ShowStages", [this] { ShowStages(); });
    actions.Bind(this, "HideStages", [this] { HideStages(); });
}

void StageSelectionManager::OnActivate() { MakeReady(); }

void StageSelectionManager::OnFirstActive() {
    // Runs before the buttons are hidden and writes every stage's flag as unlocked, so flags saved
    // earlier don't outlast the first activation.
    UnlockAllStages();
    _orangeCount = isTesting ? kTestingOranges : StoredOranges();
    UpdateText();
    // Neither button shows until a stage is selected, since HighLightThisScreen decides which of
    // the two applies.
    SetShown(playBTN, false);
    SetShown(buyBTN, false);
    SetShown(notEnoughCash, false);
    SetShown(stageSelectionHolder, false);
}

void StageSelectionManager::MakeReady() {
    // Every stage's flag is written; one save for all of them.
    DataFunctions::Batch batch;
    for (Stage& s : Stages) s.InitStage();
}

void StageSelectionManager::UnlockAllStages() {
    {
        // The inner scope closes this batch before MakeReady opens its own, and the flags must be
        // written first because InitStage reads them back.
        DataFunctions::Batch batch;
        for (Stage& s : Stages) s.UnlockThisStage();
    }
    MakeReady();
}

void StageSelectionManager::UpdateText() { ShowOranges(cashTEXT, _orangeCount); }

void StageSelectionManager::RefreshOrangeCount() {
    // When testing, the count isn't taken from the store, so the test amount isn't replaced by the
    // real total.
    if (isTesting) return;
    _orangeCount = StoredOranges();
    UpdateText();
}

void StageSelectionManager::SelectThisStage(int stageNumber) {
    // The number comes from the content's action argument, so it is checked before it is saved or
    // used as an index.
    if (!HasStage(stageNumber)) {
        pulp::Log::Warning("action \"SelectThisStage\": there is no stage " + std::to_string(stageNumber));
        return;
    }
    CURRENT_SELECTD_STAGE = stageNumber;
    DataFunctions::SavePlainData(Config::PP_CurrentSelectedStage, stageNumber);
    HighLightThisScreen(stageNumber);
    if (_makeNoise) _makeNoise->PlaySFX(Sounds::ButtonStart);
}

// Also called after a purchase, when the stage is no longer locked, so the same code swaps the buy
// button for the play button.
void StageSelectionManager::HighLightThisScreen(int stageNumber) {
    if (!HasStage(stageNumber)) return;
    CURRENT_SELECTD_STAGE = stageNumber;
    for (Stage& s : Stages) s.DeSelect();
    Stage& chosen = Stages[static_cast<std::size_t>(stageNumber)];
    chosen.SelectThis();
    if (chosen.IsLocked) {
        SetShown(playBTN, false);
        SetShown(buyBTN, true);
        if (priceTEXT) priceTEXT->text = std::to_string(chosen.Price);
    } else {
        SetShown(playBTN, true);
        SetShown(buyBTN, false);
    }
}

void StageSelectionManager::BuyThisStage() {
    if (!HasStage(CURRENT_SELECTD_STAGE)) return;
    Stage& stage = Stages[static_cast<std::size_t>(CURRENT_SELECTD_STAGE)];
    // The menu may have spent oranges since this copy was made; comparing the old count could sell
    // a stage for oranges already gone, and saving it would undo that spending.
    RefreshOrangeCount();
    pulp::Log::Info("STAGE PRICE is : " + std::to_string(stage.Price) + " and PLAYER has   : " +
                    std::to_string(_orangeCount));
    // An exact match is enough: 300 oranges buy a stage priced 300 and leave 0, while 299 only
    // bring up the notice and change nothing.
    if (_orangeCount < stage.Price) {
        pulp::Log::Info("Not EnoughCash");
        SetShown(notEnoughCash, true);
        return;
    }
    {
        // The oranges and the stage they bought reach the disk together.
        DataFunctions::Batch batch;
        stage.UnlockThisStage();
        _orangeCount -= stage.Price;
        DataFunctions::SaveData(Config::PP_Orange_Count, _orangeCount);
    }
    UpdateText();
    HighLightThisScreen(CURRENT_SELECTD_STAGE);
    // Comes after the new total is saved, because the menu rereads the store rather than being
    // handed the count.
    if (menuManager) menuManager->RefreshOrangeCount();
}

void StageSelectionManager::PlayWithThisLevel() {
    if (!menuManager) return;
    // Stages count from 0 and levels from 1, so stage 0 starts level 1. The level must be set
    // before PlayGame is called.
    menuManager->_level = CURRENT_SELECTD_STAGE + 1;
    menuManager->PlayGame();
}

void StageSelectionManager::ShowStages() {
    // The menu switches over before the stage holder appears; HideStages undoes the two steps in
    // reverse order.
    if (menuManager) menuManager->CharToEnvSelection();
    SetShown(stageSelectionHolder, true);
}

void StageSelectionManager::HideStages() {
    SetShown(stageSelectionHolder, false);
    if (menuManager) menuManager->EnvToCharSelection();
}
