#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/OwnRandom.h"
#include "game/foundation/SingletonGame.h"
#include "game/save/LevelModels.h"

class ItemBase;
class BotAI;
class Monster_Base;

// Runs one level from inside its content: on its first frame it reads the level's catalogue
// row, places the items, the player, the bots and the monsters and listens to them; it starts
// the hunt when the countdown ends, keeps the counts the bots and the guide arrow ask for,
// and runs the win.
class Mission : public Pellan::SingletonGame<Mission> {
public:
    // --- set in the level content ---
    // Centre of the map: bots and monsters draw random destinations around it.
    engine::Ref<engine::Transform> CenterPoint;
    // Centre of the waiting room in which bots wander before the start.
    engine::Ref<engine::Transform> StartPointWaitRoom;
    // Initial yaw of the player's camera, degrees.
    float RotationCharacterAngle = 0.f;
    // The player's start point and first checkpoint.
    engine::Ref<engine::Transform> StartPointPosition;
    // Seconds of the level timer.
    int TimeMission = 0;
    // The celebration camera of the win sequence.
    engine::Ref<engine::GameObject> CameraWin;
    // Item templates; only the first MaxItem are spawned.
    std::vector<engine::Ref<ItemBase>> ItemList;
    // Item spawn points; those tagged "PointTutorial" are the near points.
    std::vector<engine::Ref<engine::Transform>> PointSpawnList;
    // Monsters go to the monster points in order (true) or to random ones (false).
    bool IsSpawnMonsterByIndex = false;
    std::vector<engine::Ref<engine::Transform>> PointSpawnEnemyList;

    // Raised right after the level's win opened the end popup (the rating prompt first while
    // it was never answered): 2 s after the celebration camera came up.
    engine::Callback<> WinCallback;

    // The eight start steps, in order.
    void Start() override;

    // Starts the hunt: bots search, monsters hunt, the door opens (not in Action levels), the
    // level timer runs, the guide arrow looks for items.
    void StartGame();

    const LevelConfig& GetLevelConfig() const { return _levelConfig; }

    // For bots: a random spawned item nobody holds and nobody delivered, drawn from the asking
    // bot's own stream; none once the bots' quota of claims is reached or no such item is left.
    ItemBase* FindItemRandom(engine::RandomStream& random);
    // For the guide arrow: the free item nearest the player's character, quota or not.
    ItemBase* FindItemRandomByDistance();
    // The items claimed right now reached the level's TotalItemBotFind.
    bool IsEndFindItem() const;

    // Sends the player back to the level's start on the next rebirth.
    void CharacterCheckPointBeginPosition();
    void MonsterTriggerAttack();
    void MonsterClearAttack();
    void AllMonsterAttack();
    void StopAllBot(bool status);
    void StopAllMonster(bool status);
    // The Valentine map's win: the box broke the table.
    void TableValentineCrash();
    // Records the level as passed in the map's catalogue.
    void PassLevel();

    // --- state, read by tests and the simulator ---
    bool IsWin() const { return _isWin; }
    int TotalItemBotClaim() const { return _totalItemBotClaim; }
    int TotalItemPlayerCatch() const { return _totalItemPlayerCatch; }
    const std::vector<engine::Ref<ItemBase>>& SpawnedItems() const { return _itemList; }
    const std::vector<engine::Ref<BotAI>>& Bots() const { return _botList; }
    const std::vector<engine::Ref<Monster_Base>>& Monsters() const { return _monsterList; }
    const std::vector<std::string>& NameBots() const { return _nameBots; }

private:
    // --- the start steps ---
    void Init();
    void MissionTargetSuccess();
    void SpawnItems();
    void ConfigCharacter();
    void ConfigBot();
    void ConfigMonster();
    void ItemsCallback();
    void ListenCallback();

    bool IsAction() const { return _levelConfig.LevelType == GameEnum::LevelType::Action; }
    // The shared carried count; `fromPlayer` skips the guide check in Action levels.
    void OnCarrierCatch(GameEnum::CatchType type, bool fromPlayer);
    void OnItemCatch(GameEnum::ItemCatchType type);
    bool IsFreeItem(const ItemBase& item) const;

    void Success();
    engine::Routine WinSequence();
    engine::Routine ValentineSequence();
    // Steps 4 to 6 of the win: wait 2 s, drop the camera, open the end.
    engine::Routine FinishWin();

    int _totalItemBotClaim = 0;
    int _indexSpawn = 0;
    int _indexSpawnMonster = 0;
    int _totalItemPlayerCatch = 0;
    std::vector<engine::Ref<ItemBase>> _itemList;
    std::vector<engine::Ref<BotAI>> _botList;
    std::vector<engine::Ref<Monster_Base>> _monsterList;
    std::vector<std::string> _nameBots;
    LevelConfig _levelConfig;
    // The win sequence (delivery or Valentine table) has begun.
    bool _isWin = false;
    // The mission's choices, one stream each: where the items go, where the monsters go, which
    // names the bots get.
    Pellan::OwnRandom _itemSpawnRandom{"ItemSpawn"};
    Pellan::OwnRandom _monsterSpawnRandom{"MonsterSpawn"};
    Pellan::OwnRandom _namesRandom{"RivalNames"};
};
