/*
 * Sets up a level from its config row and runs it to the win. Start spawns the items, places the
 * player and monsters, and hooks up the callbacks; StartGame then sets bots, monsters and timer
 * going. During play, carrier callbacks feed the count that turns the guide arrow to the table,
 * while item callbacks feed the one that limits FindItemRandom. Success and TableValentineCrash
 * share _isWin, so one win sequence runs, and both sequences end in FinishWin. Where IsAction
 * holds, the delivery target, the door and the monster spawn points are left out.
 */
#include "game/play/Mission.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/PoolConstants.h"
#include "game/foundation/PoolUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/SoundUtils.h"
#include "game/foundation/Tags.h"
#include "game/hud/UI_MissionCollect.h"
#include "game/hud/UI_Name.h"
#include "game/hud/UI_PlayerCount.h"
#include "game/hud/UI_TimerGame.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/BotCatch.h"
#include "game/opponents/Door.h"
#include "game/opponents/Monster_Base.h"
#include "game/opponents/TableValentine.h"
#include "game/play/ItemBase.h"
#include "game/play/MissionTarget.h"
#include "game/play/P_Callback.h"
#include "game/play/P_Catch.h"
#include "game/play/P_Controller.h"
#include "game/play/P_Navigate.h"
#include "game/popups/PopupWin.h"
#include "game/save/ZorvExecute.h"

REGISTER_COMPONENT(Mission, CenterPoint, StartPointWaitRoom, RotationCharacterAngle, StartPointPosition, TimeMission,
                   CameraWin, ItemList, PointSpawnList, IsSpawnMonsterByIndex, PointSpawnEnemyList);

namespace {

constexpr int kRivalCount = 12;
constexpr float kWinCameraSeconds = 2.f;
constexpr float kGlassBreakSeconds = 3.f;
const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};

// The win must not stop on a missing effect: the fault is logged and the sequence goes on.
void SpawnEffect(const char* pool, const glm::vec3& position, float seconds) {
    Pellan::PoolUtils::SpawnOrLog("Mission", pool, position, kNoRotation, seconds);
}

}  // namespace

// --- start ------------------------------------------------------------------------------

void Mission::Start() {
    // Comes first because the target count and the item spawn read _levelConfig.
    Init();
    if (!IsAction()) MissionTargetSuccess();
    SpawnItems();
    ConfigCharacter();
    ConfigBot();
    ConfigMonster();
    // Has to follow SpawnItems, which fills the list walked here.
    ItemsCallback();
    if (IsAction()) ListenCallback();
}

void Mission::Init() {
    // The row is copied; a map without one leaves _levelConfig as it was.
    if (const LevelConfig* row = LevelModels::GetLevelConfig(GameContext::MapId)) _levelConfig = *row;
}

void Mission::MissionTargetSuccess() {
    // The HUD asks for no more than can be spawned: with MaxItem 5 and three entries in ItemList
    // it shows 3. SpawnItems works out its count the same way.
    const int toCollect = std::min(_levelConfig.MaxItem, static_cast<int>(ItemList.size()));
    UI_MissionCollect::Instance().SetNumberItem(toCollect);
    MissionTarget& target = MissionTarget::Instance();
    target.CollectItemCallback.Add(Token(), [] { UI_MissionCollect::Instance().UpdateNumberItem(); });
    target.SuccessCallback.Add(Token(), [this] { Success(); });
}

void Mission::SpawnItems() {
    std::vector<engine::Ref<engine::Transform>> shuffled = PointSpawnList;
    _itemSpawnRandom.Of(gameObject()).ShuffleByKeys(shuffled);

    // The near points keep the order the content lists them in, whatever the shuffle did.
    std::vector<engine::Transform*> nearPoints;
    for (const auto& point : PointSpawnList) {
        if (point && point->CompareTag(Tags::PointTutorial)) nearPoints.push_back(point.Get());
    }

    const int count = std::min(_levelConfig.MaxItem, static_cast<int>(ItemList.size()));
    for (int i = 0; i < count; ++i) {
        const ItemBase* source = ItemList[static_cast<std::size_t>(i)].Get();
        // An empty entry is passed over without advancing _indexSpawn, so it uses up no point, but
        // the level gets one item fewer.
        if (!source) continue;
        // The template's own position is the fallback when there are no points or the chosen entry
        // is empty.
        glm::vec3 position = source->transform().position();
        if (!shuffled.empty()) {
            // Content with fewer points than items doubles up on points instead of failing.
            const engine::Transform* point = shuffled[static_cast<std::size_t>(_indexSpawn) % shuffled.size()].Get();
            if (point) position = point->position();
        }
        engine::GameObject& copy = engine::Instantiate(source->gameObject(), position, kNoRotation);
        // templates usually wait inactive in the content; the copy is a live item
        copy.SetActive(true);
        // A copy without an ItemBase leaves an empty entry, which is why the walks over _itemList
        // test each one.
        _itemList.emplace_back(copy.GetComponent<ItemBase>());
        ++_indexSpawn;
    }

    // The smallest of three counts: 3 configured, 2 tagged points and 6 items move the first two
    // items. A negative TotalItemNear is raised to 0 before the cast, which would otherwise turn
    // it into a huge number.
    const std::size_t nearCount = std::min(
        {static_cast<std::size_t>(std::max(_levelConfig.TotalItemNear, 0)), nearPoints.size(), _itemList.size()});
    for (std::size_t i = 0; i < nearCount; ++i) {
        // Done after the spawn, so the near point replaces the shuffled one the item was given.
        if (_itemList[i]) _itemList[i]->transform().SetPosition(nearPoints[i]->position());
    }
}

void Mission::ConfigCharacter() {
    P_Controller& player = P_Controller::Instance();
    if (IsAction()) player.IsNoCheckPointWhenDie = true;
    if (StartPointPosition) player.SetPosition(*StartPointPosition);
    player.SetBeginRotation(RotationCharacterAngle);
    if (player.CharacterCatchItem) {
        // The `true` marks the catch as the player's, which OnCarrierCatch treats differently in
        // action levels.
        player.CharacterCatchItem->CatchCallback.Add(Token(),
                                                     [this](GameEnum::CatchType type) { OnCarrierCatch(type, true); });
    }
}

void Mission::ConfigBot() {
    // Asks for kRivalCount names whatever the number of bots; they are handed out by index below.
    _nameBots = ZorvGame::ZorvExecute::Instance().GetRivalNames(_namesRandom.Of(gameObject()), kRivalCount);
    for (BotAI* bot : engine::FindObjectsOfType<BotAI>()) _botList.emplace_back(bot);
    // the bots' name labels face the player's camera
    const engine::Ref<engine::Transform> camera = P_Controller::Instance().CameraPlayer;
    for (std::size_t i = 0; i < _botList.size(); ++i) {
        BotAI& bot = *_botList[i];
        if (bot.Name) bot.Name->Camera = camera;
        // a short names list leaves the last bots with the names the content gave them
        if (i < _nameBots.size()) bot.SetName(_nameBots[i]);
        bot.DeathCallback.Add(Token(), [] { UI_PlayerCount::Instance().UpdatePlayerCount(-1); });
        if (bot.BotCatch) {
            bot.BotCatch->CatchCallback.Add(Token(), [this](GameEnum::CatchType type) { OnCarrierCatch(type, false); });
        }
    }
    // The one added is the player: five bots show 6, and each bot's death takes one off.
    UI_PlayerCount::Instance().Init(static_cast<int>(_botList.size()) + 1);
}

void Mission::ConfigMonster() {
    for (Monster_Base* monster : engine::FindObjectsOfType<Monster_Base>()) _monsterList.emplace_back(monster);
    // Action levels still collect their monsters, because StartGame and the attack and stop calls
    // walk this list, but leave them where the content put them.
    if (IsAction()) return;
    for (auto& monster : _monsterList) {
        if (PointSpawnEnemyList.empty()) break;
        const engine::Transform* point = nullptr;
        if (IsSpawnMonsterByIndex) {
            // a monster without a point of its own stays where the content put it
            if (static_cast<std::size_t>(_indexSpawnMonster) >= PointSpawnEnemyList.size()) break;
            // An empty entry still uses up its index, and the monster that drew it stays in place.
            point = PointSpawnEnemyList[static_cast<std::size_t>(_indexSpawnMonster)].Get();
            ++_indexSpawnMonster;
        } else {
            // Each pick is independent of the last, so two monsters may get the same point; going
            // by index gives them different entries.
            const int pick =
                _monsterSpawnRandom.Of(gameObject()).Range(0, static_cast<int>(PointSpawnEnemyList.size()));
            point = PointSpawnEnemyList[static_cast<std::size_t>(pick)].Get();
        }
        if (point) monster->transform().SetPosition(point->position());
    }
}

void Mission::ItemsCallback() {
    for (auto& item : _itemList) {
        if (item) item->ItemCatchCallback.Add(Token(), [this](GameEnum::ItemCatchType type) { OnItemCatch(type); });
    }
}

void Mission::ListenCallback() {
    P_Controller& player = P_Controller::Instance();
    if (player.CharacterNavigateItem) player.CharacterNavigateItem->Check();
    // Registered in action levels alone, so elsewhere a rebirth does not clear the monsters'
    // attack through this class.
    P_Callback::Instance().PlayerRebornCallback.Add(Token(), [this] { MonsterClearAttack(); });
}

// --- counts -----------------------------------------------------------------------------

void Mission::OnCarrierCatch(GameEnum::CatchType type, bool fromPlayer) {
    // Bots' catches go into the same total as the player's, since both carriers' callbacks lead
    // here.
    switch (type) {
        case GameEnum::CatchType::Catch:
            ++_totalItemPlayerCatch;
            break;
        case GameEnum::CatchType::Release:
            --_totalItemPlayerCatch;
            break;
        case GameEnum::CatchType::Clear:
            _totalItemPlayerCatch = 0;
            break;
    }
    // Comes after the count, so in an action level the player's catch still changes the total but
    // does not send the arrow to the table.
    if (fromPlayer && IsAction()) return;
    const int delivered = MissionTarget::HasInstance() ? MissionTarget::Instance().IndexItem() : 0;
    // Carried and delivered items are added up: with MaxItem 5, three delivered and two carried
    // turn the arrow to the table. Without a MissionTarget the delivered part is 0.
    if (_totalItemPlayerCatch + delivered >= _levelConfig.MaxItem) {
        P_Controller& player = P_Controller::Instance();
        if (player.CharacterNavigateItem) player.CharacterNavigateItem->NavigateToTable();
    }
}

void Mission::OnItemCatch(GameEnum::ItemCatchType type) {
    // Any type other than Catch lowers the count.
    if (type == GameEnum::ItemCatchType::Catch) {
        ++_totalItemBotClaim;
    } else {
        --_totalItemBotClaim;
    }
}

bool Mission::IsFreeItem(const ItemBase& item) const {
    return !item.IsCatch() && !item.IsComplete();
}

bool Mission::IsEndFindItem() const {
    // The limit can open again: with TotalItemBotFind at 3, the third held item closes the search
    // and a release reopens it.
    return _totalItemBotClaim >= _levelConfig.TotalItemBotFind;
}

ItemBase* Mission::FindItemRandom(engine::RandomStream& random) {
    // Null means either that the limit is reached or that nothing is free, so a caller must expect
    // it even while free items lie about.
    if (IsEndFindItem()) return nullptr;
    std::vector<ItemBase*> free;
    for (const auto& item : _itemList) {
        if (item && IsFreeItem(*item)) free.push_back(item.Get());
    }
    if (free.empty()) return nullptr;
    // The caller's own stream does the shuffling, and the first entry afterwards is the pick.
    random.ShuffleByKeys(free);
    return free.front();
}

// Measures the straight line from the player, not a walkable path, and ignores the limit that
// FindItemRandom obeys. Null when no item is free.
ItemBase* Mission::FindItemRandomByDistance() {
    const glm::vec3 from = P_Controller::Instance().CharacterPosition();
    ItemBase* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& item : _itemList) {
        if (!item || !IsFreeItem(*item)) continue;
        const float d = glm::distance(item->transform().position(), from);
        // Strictly less, so of two items equally far away the one earlier in the list wins.
        if (d < best) {
            best = d;
            nearest = item.Get();
        }
    }
    return nearest;
}

// --- operations for others --------------------------------------------------------------

void Mission::StartGame() {
    // Needs Start to have run, because the bot and monster lists are filled there.
    for (auto& bot : _botList) {
        if (bot) bot->StartFind();
    }
    for (auto& monster : _monsterList) {
        if (monster) monster->StartFind();
    }
    if (!IsAction() && Door::HasInstance()) Door::Instance().Open();
    UI_TimerGame::Instance().Show(TimeMission);
    // The guide arrow looks for the nearest free item from the start of the hunt on.
    if (P_Controller::HasInstance()) {
        if (P_Navigate* arrow = P_Controller::Instance().CharacterNavigateItem.Get()) arrow->StartSearch();
    }
}

void Mission::CharacterCheckPointBeginPosition() {
    if (StartPointPosition) P_Controller::Instance().SetCheckPoint(*StartPointPosition);
}

void Mission::MonsterTriggerAttack() {
    for (auto& monster : _monsterList) {
        if (monster) monster->Attack();
    }
}

void Mission::MonsterClearAttack() {
    for (auto& monster : _monsterList) {
        if (monster) monster->ClearAttack();
    }
}

void Mission::AllMonsterAttack() {
    for (auto& monster : _monsterList) {
        if (monster) monster->AttackNow();
    }
}

void Mission::StopAllBot(bool status) {
    for (auto& bot : _botList) {
        // Sets the flag and nothing more: true asks the bot to stop, false lets it go on.
        if (bot) bot->IsStop = status;
    }
}

void Mission::StopAllMonster(bool status) {
    for (auto& monster : _monsterList) {
        if (monster) monster->IsStop = status;
    }
}

void Mission::PassLevel() {
    LevelModels::PassLevel(GameContext::MapId, _levelConfig.PlayId);
}

// --- the win ----------------------------------------------------------------------------

void Mission::Success() {
    // Deliveries after the target is full raise success again; the level is won once.
    if (_isWin) return;
    // Set before the routine starts and shared with TableValentineCrash, so whichever comes first
    // decides which sequence plays.
    _isWin = true;
    StartRoutine("WinSequence", WinSequence());
}

void Mission::TableValentineCrash() {
    // The box may touch the table many times; the table breaks once.
    if (_isWin) return;
    _isWin = true;
    StartRoutine("WinSequence", ValentineSequence());
}

engine::Routine Mission::WinSequence() {
    // The timer is paused first, so it does not run on while the win camera shows.
    UI_TimerGame::Instance().Pause(true);
    if (CameraWin) CameraWin->SetActive(true);
    // The monsters are switched off at once, before the wait in FinishWin.
    for (auto& monster : _monsterList) {
        if (monster) monster->gameObject().SetActive(false);
    }
    co_await FinishWin();
}

engine::Routine Mission::ValentineSequence() {
    if (Pellan::SoundManager* sound = Pellan::SoundManager::Instance()) sound->StopAllMusic();
    Pellan::SoundUtils::GlassBreak();
    Pellan::SoundUtils::DadCrazy();
    if (CameraWin) CameraWin->SetActive(true);
    for (auto& monster : _monsterList) {
        // Here the monsters get Die instead of being switched off as in WinSequence.
        if (monster) monster->Die();
    }
    if (TableValentine::HasInstance()) {
        const TableValentine& table = TableValentine::Instance();
        // Falls back to the table's own position when no break point is set.
        const glm::vec3 at = table.PositionBreak ? table.PositionBreak->position() : table.transform().position();
        SpawnEffect(PoolConstants::GlassBreak, at, kGlassBreakSeconds);
    }
    // Adds to the wait inside FinishWin, so the win camera shows for 4 s here against 2 s after a
    // normal success.
    co_await engine::WaitForSeconds(kWinCameraSeconds);
    co_await FinishWin();
}

engine::Routine Mission::FinishWin() {
    co_await engine::WaitForSeconds(kWinCameraSeconds);
    // The camera goes off before the popup is asked for, and WinCallback comes last, so its
    // listeners run after both.
    if (CameraWin) CameraWin->SetActive(false);
    PopupWin::ShowEnd(GameEnum::EndGameType::Win);
    WinCallback.Invoke();
}
