/*
 * Drives a prank level as a chain of callbacks hooked up in Start. Taking the item sets the family
 * on the player; a throw reported by the hand ends either in TargetHit, called by the flying item,
 * or in GiveItemBack, which puts the waiting copy into play and prepares the next one. ItemClaim
 * and _spare move on together with each returned item, and _isWin ends that loop. The scene's
 * singletons are checked before use, so a missing one drops just its own step.
 */
#include "game/play/LevelPrank.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Joystick.h"
#include "game/hud/UI_MissionCollect.h"
#include "game/play/GameManager.h"
#include "game/play/ItemClaim.h"
#include "game/play/ItemThrow.h"
#include "game/play/P_Body.h"
#include "game/play/P_Callback.h"
#include "game/play/P_Controller.h"
#include "game/play/P_NavmeshDraw.h"
#include "game/play/P_ThrowHand.h"
#include "game/play/RagdollBase.h"
#include "game/play/ThrowFinish.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupWin.h"
#include "game/save/GameSave.h"
#include "game/save/ZoneModels.h"

REGISTER_COMPONENT(LevelPrank, BabyPosition, IsBoxActive, FamilyAllList, FamilyFollowList, FamilyCatchItemList);

namespace {

// Asking for the manager where the scene has none would create one, and a new manager loads a level.
GameManager* Manager() {
    return GameManager::HasInstance() ? &GameManager::Instance() : nullptr;
}

P_ThrowHand* Hand() {
    return P_Controller::HasInstance() ? P_Controller::Instance().ThrowHand.Get() : nullptr;
}

template <typename Each>
void ForEach(const std::vector<engine::Ref<RagdollBase>>& list, Each each) {
    // a reaction may take a character out of play; the list is walked as it was
    const std::vector<engine::Ref<RagdollBase>> copy = list;
    for (const auto& member : copy) {
        if (member) each(*member);
    }
}

}  // namespace

void LevelPrank::Start() {
    // The leading :: names the class, which the member of the same name hides inside this one.
    ItemClaim.Reset(engine::FindObjectOfType<::ItemClaim>());
    ThrowFinish.Reset(engine::FindObjectOfType<::ThrowFinish>());
    if (ItemClaim) {
        ListenToItem();
        // Copied now, while the item still lies untouched, because the copy takes over its present
        // position.
        MakeSpare();
    }
    if (ThrowFinish) ThrowFinish->OnFinish.Add(Token(), [this] { FamilyStopFollow(); });
    if (BabyPosition && P_Controller::HasInstance()) P_Controller::Instance().SetPosition(*BabyPosition);
    if (GameManager* manager = Manager(); manager && manager->JoyStick) {
        manager->JoyStick->TouchBeganCallback.Add(Token(), [this] { OnTouchBegan(); });
        manager->JoyStick->TouchReleasedCallback.Add(Token(), [this] { OnTouchReleased(); });
    }
    // 2 s after each rebirth the followers come again, if the player still holds the item.
    if (P_Callback::HasInstance())
        P_Callback::Instance().RebornSettledCallback.Add(Token(), [this] { FamilyFollow(); });
    if (P_ThrowHand* hand = Hand()) hand->ThrowCallback.Add(Token(), [this](ItemThrow* flying) { OnThrown(flying); });
    // Nothing is collected here: the HUD's count of items stays away.
    if (UI_MissionCollect::HasInstance()) {
        UI_MissionCollect& collect = UI_MissionCollect::Instance();
        if (collect.PanelCollect) collect.PanelCollect->SetActive(false);
        if (collect.PanelActionValentine) collect.PanelActionValentine->SetActive(false);
    }
}

void LevelPrank::ListenToItem() {
    // FamilyFollow asks the hand whether it holds an item, so the hand must already report it when
    // OnClaim is raised; otherwise the followers stay where they are. FamilyCatch has no such
    // condition.
    ItemClaim->OnClaim.Add(Token(), [this] {
        FamilyFollow();
        FamilyCatch();
    });
}

// --- the family ---

void LevelPrank::FamilyFollow() {
    P_ThrowHand* hand = Hand();
    // The rebirth listener comes through here too, even when the item is not yet taken or already
    // thrown; then nobody is sent after the player and no path is set.
    if (!hand || !hand->IsHasItemOnHand()) return;
    if (ThrowFinish && P_NavmeshDraw::HasInstance()) P_NavmeshDraw::Instance().SetDestination(ThrowFinish->transform());
    ForEach(FamilyFollowList, [](RagdollBase& member) { member.Follow(); });
}

void LevelPrank::FamilyCatch() {
    ForEach(FamilyCatchItemList, [](RagdollBase& member) { member.CatchNoFollow(); });
}

void LevelPrank::FamilyStopFollow() {
    ForEach(FamilyAllList, [](RagdollBase& member) { member.EndGame(); });
}

void LevelPrank::FamilyCry() {
    ForEach(FamilyAllList, [](RagdollBase& member) { member.Cry(); });
}

// --- the joystick and the cardboard box ---

void LevelPrank::ResetJoystick() {
    GameManager* manager = Manager();
    if (!manager || !manager->JoyStick) return;
    manager->JoyStick->TouchBeganCallback.Clear();
    manager->JoyStick->TouchReleasedCallback.Clear();
}

bool LevelPrank::BoxRuleApplies() const {
    // A true result also promises that P_Controller has an instance, which both touch handlers
    // rely on when they use it unchecked.
    if (!IsBoxActive || (ThrowFinish && ThrowFinish->IsFinish()) || !P_Controller::HasInstance()) return false;
    return !P_Controller::Instance().IsDeath;
}

void LevelPrank::OnTouchBegan() {
    _touchCount += 1;
    // Touches are counted in levels without the box as well. The first touch leaves TouchHand as
    // it is, the second hides it.
    if (_touchCount >= 2) {
        if (GameManager* manager = Manager(); manager && manager->TouchHand) manager->TouchHand->SetActive(false);
    }
    if (!BoxRuleApplies()) return;
    if (P_Body* body = P_Controller::Instance().CharacterBody.Get()) body->ChangeBody(GameEnum::BodyType::Body);
}

void LevelPrank::OnTouchReleased() {
    // Once the finish is reached or the player is dead, letting go changes nothing, so the player
    // keeps the body of that moment.
    if (!BoxRuleApplies()) return;
    if (P_Body* body = P_Controller::Instance().CharacterBody.Get()) body->ChangeBody(GameEnum::BodyType::CardBoard);
}

// --- the throw ---

void LevelPrank::OnThrown(ItemThrow* flying) {
    // Counts throws that found no way to the target too, as the hand reports those with a null
    // item.
    _throws += 1;
    if (!flying) {
        engine::Log::Debug("LevelPrank: the target is out of reach from the finish; the item comes back");
        // Stopping first keeps a single return pending, and the one-second wait starts afresh.
        StopRoutine("ItemBackLater");
        StartRoutine("ItemBackLater", ItemBackLater());
        return;
    }
    engine::Ref<ItemThrow> thrown(flying);
    // The flying object is destroyed from inside its own miss notice, which works because
    // ItemThrow::Update does nothing after raising it. The item comes back even if that object is
    // already gone.
    flying->MissCallback.Add(Token(), [this, thrown] {
        if (thrown) engine::Destroy(thrown->gameObject());
        GiveItemBack();
    });
}

engine::Routine LevelPrank::ItemBackLater() {
    co_await engine::WaitForSeconds(ItemBackDelay);
    GiveItemBack();
}

void LevelPrank::GiveItemBack() {
    // A win blocks a return that was still waiting, and without a spare there is nothing to give
    // back.
    if (_isWin || !_spare) return;
    // ItemClaim must point at the returning item before ListenToItem and MakeSpare, which both
    // work through that member. The listener added earlier belongs to the item already taken, so
    // the new one needs its own.
    ItemClaim.Reset(_spare->GetComponent<::ItemClaim>());
    _spare->SetActive(true);
    _spare.Reset();
    if (ItemClaim) {
        ListenToItem();
        // Made again while the returned item lies at its start place, so the next miss has a copy
        // as well.
        MakeSpare();
    }
    if (ThrowFinish) ThrowFinish->Reopen();
    if (GameManager* manager = Manager()) manager->VisibleControl(true);
    if (P_Controller::HasInstance()) P_Controller::Instance().StopMovement(false);
    ItemBackCallback.Invoke();
}

// Needs ItemClaim to be set. The copy is inactive until GiveItemBack wakes it, so it does not show
// beside the real item.
void LevelPrank::MakeSpare() {
    engine::GameObject& item = ItemClaim->gameObject();
    engine::GameObject& copy = engine::Instantiate(item, item.transform().parent(), true);
    copy.SetActive(false);
    copy.transform().SetPositionAndRotation(item.transform().position(), item.transform().rotation());
    _spare.Reset(&copy);
}

// --- the win ---

void LevelPrank::TargetHit() {
    if (_isWin) return;
    // Set before the notice, so a listener that leads to GiveItemBack finds the level already won.
    _isWin = true;
    WinCallback.Invoke();
}

void LevelPrank::ShowEnd() {
    // The rating is offered after a prank only from the zone's RateShow-th level on.
    if (ZoneModels::GetLevelId(0) < ZoneModels::RateShow || GameSave::IsRate()) {
        if (PopupWin::HasInstance()) PopupWin::Instance().Show(GameEnum::EndGameType::Win);
    } else if (PopupRate::HasInstance()) {
        PopupRate::Instance().Show(GameEnum::EndGameType::Win);
    }
}
