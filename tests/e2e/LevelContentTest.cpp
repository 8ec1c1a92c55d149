// The committed levels hold what the game needs to play them to a win. Each level of the zone
// catalogue that has a document is loaded and held against what its kind needs. An item mission
// is held against the item-mission rows of the level catalogue: the mission reads the row of
// whichever map is chosen, at that map's stored progress, so a level must serve the most
// demanding of them. A prank level needs its item, finish spot and target, a target the throw from
// the finish reaches, and its family in its lists; the Valentine level its box and table, and
// monster points for every monster (played on another map than the Valentine one, the mission puts
// its monsters on them). A level that falls short fails with a line naming it and what it lacks.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneDocuments.h"
#include "game/foundation/Tags.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/EnemyPath.h"
#include "game/opponents/EnemyRotate.h"
#include "game/opponents/Monster_Base.h"
#include "game/opponents/TableValentine.h"
#include "game/play/Box.h"
#include "game/play/GameManager.h"
#include "game/play/ItemBase.h"
#include "game/play/ItemClaim.h"
#include "game/play/ItemThrow.h"
#include "game/play/LaunchVelocity.h"
#include "game/play/LevelPrank.h"
#include "game/play/Mission.h"
#include "game/play/MissionTarget.h"
#include "game/play/P_ThrowHand.h"
#include "game/play/RagdollBase.h"
#include "game/play/ThrowFinish.h"
#include "game/save/LevelModels.h"
#include "game/save/ZoneModels.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The most bots a level may hold. LevelProblems counts BotAI components, inactive ones included,
// and reports a level only above this number, so exactly 12 still passes.
constexpr int kMaxBots = 12;

// The most a level is asked for by any row, and the row that asks it ("map 0 level 4").
struct Demand {
    // Zero with an empty row name until some row asks for more than nothing. Counts are compared
    // with "less than", so a demand of zero never produces a problem.
    int count = 0;
    std::string row;
};

// The two maxima are kept apart because different rows can set them: in the committed catalogue 10
// items come from map 0 level 4, while 2 near items come from map 0 level 0.
struct Demands {
    Demand items;      // templates, spawn points and delivery slots: one of each per item
    Demand nearItems;  // spawn points tagged "PointTutorial"
};

std::string RowName(const LevelConfig& row) {
    return "map " + std::to_string(row.Id) + " level " + std::to_string(row.PlayId);
}

// Rows of the Valentine map (Action levels) are won at a Valentine table, not by deliveries;
// every other row is an item mission.
Demands ItemMissionDemands() {
    Demands d;
    for (const LevelConfig& row : LevelModels::DataList()) {
        if (row.LevelType == GameEnum::LevelType::Action) continue;
        // The strict comparison keeps the first row on a tie, so a message names the earliest row
        // that asks for the maximum.
        if (row.MaxItem > d.items.count) d.items = {row.MaxItem, RowName(row)};
        if (row.TotalItemNear > d.nearItems.count) d.nearItems = {row.TotalItemNear, RowName(row)};
    }
    return d;
}

// Counts the references that resolve to an object. An empty entry takes up a place in a list but
// gives the mission nothing to use, so size() would report too many.
template <typename T>
int Live(const std::vector<engine::Ref<T>>& refs) {
    return static_cast<int>(std::count_if(refs.begin(), refs.end(), [](const auto& r) { return bool(r); }));
}

// Where the game scene's player holds a throwable and how fast it throws one by speed.
struct ThrowingHand {
    glm::vec3 point{0.f};  // in the player's space
    float launchSpeed = 0.f;
};

// Loads the game scene into a headless engine of its own, which is gone when the function returns;
// a caller must therefore call it before creating another engine. If the scene does not load, the
// hand keeps its defaults: the origin and a launch speed of 0.
ThrowingHand GameSceneHand() {
    const engine::LogCapture quiet;
    engine::Engine engine;
    engine.SetHeadless(true);
    ThrowingHand hand;
    auto loaded = engine::SceneDocuments::LoadDocument("scenes/GameScene");
    if (!loaded) return hand;
    for (const P_ThrowHand* h : (*loaded)->GetComponentsInChildren<P_ThrowHand>(true)) {
        // The world position is turned into the space of the object that carries the P_ThrowHand,
        // so that PrankProblems can place the same hand on a finish spot somewhere else.
        if (h->ThrowPoint) hand.point = h->transform().InverseTransformPoint(h->ThrowPoint->position());
        hand.launchSpeed = h->LaunchSpeed;
    }
    return hand;
}

// Reports every shortfall of a prank level through lacks. Only a wrong number of LevelPrank
// components ends the check early, because the family checks at the end read that component. The
// other findings are collected side by side.
void PrankProblems(const engine::GameObject& root, const ThrowingHand& hand,
                   const std::function<void(std::string)>& lacks) {
    const std::vector<LevelPrank*> pranks = root.GetComponentsInChildren<LevelPrank>(true);
    if (pranks.size() != 1) {
        lacks(std::to_string(pranks.size()) + " LevelPrank components, a prank level has exactly one");
        return;
    }
    const LevelPrank& prank = *pranks[0];
    if (!prank.BabyPosition) lacks("the LevelPrank has no BabyPosition for the player");

    const std::vector<ItemClaim*> items = root.GetComponentsInChildren<ItemClaim>(true);
    // Null when there is no item or more than one. The throw check further down is then skipped,
    // so a missing item is reported once and not a second time as an unreachable target.
    const ItemClaim* item = items.size() == 1 ? items[0] : nullptr;
    if (!item) {
        lacks(std::to_string(items.size()) + " throwable items (ItemClaim), a prank level has exactly one");
    } else {
        if (!item->gameObject().CompareTag(Tags::ItemClaim))
            lacks("the throwable item is not tagged \"" + std::string(Tags::ItemClaim) + "\"");
        if (!item->Box || !item->Box->isTrigger) lacks("the throwable item has no trigger box to be taken by");
        // The object that flies is separate from the one that is picked up, so it is checked by
        // itself: it must be set, have a body and carry its own tag.
        const ItemThrow* flying = item->ItemThrowPrefabs.Get();
        if (!flying || !flying->Rigid || !flying->gameObject().CompareTag(Tags::ItemThrow))
            lacks("the throwable item has no flying copy tagged \"" + std::string(Tags::ItemThrow) + "\" with a body");
    }
    const std::vector<ThrowFinish*> finishes = root.GetComponentsInChildren<ThrowFinish>(true);
    if (finishes.size() != 1)
        lacks(std::to_string(finishes.size()) + " finish spots (ThrowFinish), a prank level has exactly one");
    std::vector<const engine::GameObject*> targets;
    // Walks the whole tree, root included, because the target is known by its tag and not by a
    // component. It is a std::function so that the lambda can call itself by name.
    const std::function<void(const engine::GameObject&)> findTargets = [&](const engine::GameObject& go) {
        if (go.CompareTag(Tags::TargetThrow)) targets.push_back(&go);
        for (const engine::Transform* child : go.transform().children()) findTargets(child->gameObject());
    };
    findTargets(root);
    if (targets.size() != 1) {
        lacks(std::to_string(targets.size()) + " throw targets tagged \"" + Tags::TargetThrow +
              "\", a prank level has one");
    } else if (item && finishes.size() == 1) {
        // the throw leaves the hand of a player who stands on the finish spot, facing its way
        const engine::Transform& spot = finishes[0]->transform();
        // The hand's offset is turned with the spot and then moved to it. With a hand at (0, 1,
        // 0.5) and a spot at (10, 0, 0) turned 90 degrees about y, the throw starts at (10.5, 1,
        // 0).
        const glm::vec3 from = spot.position() + spot.rotation() * hand.point;
        const glm::vec3 v =
            LaunchVelocity::For(item->LaunchType, from, targets[0]->transform().position(), hand.launchSpeed, 9.81f);
        // A velocity of almost no length is read as "no throw gets there". The small tolerance
        // avoids comparing floats with exactly zero.
        if (glm::length(v) < 1e-5f) lacks("the throw from the finish spot cannot reach the target");
    }

    std::vector<const RagdollBase*> family;
    for (const RagdollBase* member : root.GetComponentsInChildren<RagdollBase>(true)) family.push_back(member);
    // Compares by identity, not by name, so two members with the same name are still told apart.
    const auto listed = [&](const std::vector<engine::Ref<RagdollBase>>& list, const RagdollBase* member) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == member; });
    };
    // Starts from the members found in the level, which catches one that the lists forgot. The
    // loop after it goes the other way, from the lists back to FamilyAllList.
    for (const RagdollBase* member : family) {
        if (!listed(prank.FamilyAllList, member)) lacks(member->gameObject().name() + " is not in FamilyAllList");
        if (!member->Puppet) lacks(member->gameObject().name() + " has no ragdoll to go limp");
    }
    // The follow and catch lists must be subsets of FamilyAllList. Empty entries are passed over,
    // and a member missing from FamilyAllList but present in both lists is reported once for each.
    for (const auto* list : {&prank.FamilyFollowList, &prank.FamilyCatchItemList}) {
        for (const auto& member : *list) {
            if (member && !listed(prank.FamilyAllList, member.Get()))
                lacks(member->gameObject().name() + " is in a family list but not in FamilyAllList");
        }
    }
    for (const EnemyPath* watcher : root.GetComponentsInChildren<EnemyPath>(true)) {
        if (!watcher->Sight) lacks(watcher->gameObject().name() + " keeps watch without a sight");
    }
    for (const EnemyRotate* sweep : root.GetComponentsInChildren<EnemyRotate>(true)) {
        if (!sweep->EnemyPath) lacks(sweep->gameObject().name() + " turns no watcher");
    }
}

// Checks a level that is won at the table. Item templates, spawn points and delivery slots are not
// looked at, since no delivery wins it. Without exactly one Mission it stops early, because the
// remaining checks read that component.
void ValentineProblems(const engine::GameObject& root, const std::function<void(std::string)>& lacks) {
    const std::vector<Mission*> missions = root.GetComponentsInChildren<Mission>(true);
    if (missions.size() != 1) {
        lacks(std::to_string(missions.size()) + " Mission components, a level has exactly one");
        return;
    }
    const Mission& mission = *missions[0];
    if (!mission.StartPointPosition) lacks("the Mission has no StartPointPosition for the player");
    if (mission.TimeMission <= 0) lacks("the Mission's TimeMission is " + std::to_string(mission.TimeMission) + " s");
    if (root.GetComponentsInChildren<TableValentine>(true).size() != 1) lacks("not exactly one Valentine table");
    const std::vector<Box*> boxes = root.GetComponentsInChildren<Box>(true);
    // One suitable box is enough, whatever the others are like. A kinematic body does not count,
    // since contacts and forces do not move it.
    const bool pushable = std::any_of(boxes.begin(), boxes.end(), [](const Box* b) {
        const auto* body = b->gameObject().GetComponent<engine::Rigidbody>();
        return b->gameObject().CompareTag(Tags::Box) && body && !body->isKinematic;
    });
    if (!pushable) lacks("no box tagged \"" + std::string(Tags::Box) + "\" with a body to push onto the table");
    const int monsters = static_cast<int>(root.GetComponentsInChildren<Monster_Base>().size());
    const int monsterPoints = Live(mission.PointSpawnEnemyList);
    // Both conditions are needed once there is a monster: three monsters fail with two points, and
    // also with three points if IsSpawnMonsterByIndex is off. A level without monsters passes with
    // no points.
    if (monsters > 0 && (!mission.IsSpawnMonsterByIndex || monsterPoints < monsters)) {
        lacks(std::to_string(monsterPoints) + " monster spawn points for " + std::to_string(monsters) +
              " monsters placed one per point (IsSpawnMonsterByIndex)");
    }
}

// What keeps the level document at `path` from being won under `demands`; empty when nothing.
std::vector<std::string> LevelProblems(const std::string& path, const Demands& demands) {
    // Problems are collected instead of stopping at the first, so one run shows what a level
    // lacks. The kind of level is decided by its components: LevelPrank first, then
    // TableValentine, and whatever is left is held against the item-mission demands.
    std::vector<std::string> problems;
    auto lacks = [&](const std::string& what) { problems.push_back(path + ": " + what); };

    // a prank level's throw leaves the game scene's player's hand (read first: one engine at a time)
    const ThrowingHand hand = GameSceneHand();
    // the level's objects are only looked at: no systems, and the navmesh surface's complaint
    // that there is no navigation is not for the reader
    const engine::LogCapture quiet;
    // Declared before the loaded objects, so it is destroyed after them; the references checked
    // below are read while this engine is still alive.
    engine::Engine engine;
    engine.SetHeadless(true);
    auto loaded = engine::SceneDocuments::LoadDocument(path);
    if (!loaded) {
        lacks("does not load: " + loaded.error().ToString());
        return problems;
    }
    const engine::GameObject& root = **loaded;

    const std::function<void(std::string)> lack = lacks;
    // Tested first, so a level holding both a LevelPrank and a Valentine table is checked as a
    // prank level only. The search includes inactive objects, as a level may keep the component
    // switched off.
    if (!root.GetComponentsInChildren<LevelPrank>(true).empty()) {
        PrankProblems(root, hand, lack);
        return problems;
    }
    if (!root.GetComponentsInChildren<TableValentine>(true).empty()) {
        ValentineProblems(root, lack);
        return problems;
    }

    const std::vector<Mission*> missions = root.GetComponentsInChildren<Mission>(true);
    if (missions.size() != 1) {
        lacks(std::to_string(missions.size()) + " Mission components, a level has exactly one");
        return problems;
    }
    const Mission& mission = *missions[0];
    if (!mission.StartPointPosition) lacks("the Mission has no StartPointPosition for the player");
    if (!mission.CenterPoint) lacks("the Mission has no CenterPoint for bots and monsters to roam around");
    if (!mission.StartPointWaitRoom) lacks("the Mission has no StartPointWaitRoom for the bots");
    if (mission.TimeMission <= 0) lacks("the Mission's TimeMission is " + std::to_string(mission.TimeMission) + " s");

    // Templates, spawn points and slots are each held against the same item count but reported
    // separately, so a level short of two of them gets two lines.
    const int templates = Live(mission.ItemList);
    if (templates < demands.items.count) {
        lacks(std::to_string(templates) + " item templates in the Mission's ItemList, " + demands.items.row + " has " +
              std::to_string(demands.items.count) + " items delivered");
    }
    const int points = Live(mission.PointSpawnList);
    if (points < demands.items.count) {
        lacks(std::to_string(points) + " item spawn points in the Mission's PointSpawnList, " + demands.items.row +
              " spawns " + std::to_string(demands.items.count) + " items");
    }
    // Near points are counted within PointSpawnList. An object that has the tag but is not in the
    // list does not count, because the demand is for spawn points the mission knows about.
    const int nearPoints =
        static_cast<int>(std::count_if(mission.PointSpawnList.begin(), mission.PointSpawnList.end(), [](const auto& p) {
            return p && p->gameObject().CompareTag(Tags::PointTutorial);
        }));
    if (nearPoints < demands.nearItems.count) {
        lacks(std::to_string(nearPoints) + " item spawn points tagged \"" + Tags::PointTutorial + "\", " +
              demands.nearItems.row + " puts " + std::to_string(demands.nearItems.count) + " items on them");
    }

    const std::vector<MissionTarget*> targets = root.GetComponentsInChildren<MissionTarget>(true);
    if (targets.size() != 1) {
        lacks(std::to_string(targets.size()) + " delivery targets (MissionTarget), a level has exactly one");
    } else {
        if (!targets[0]->gameObject().CompareTag(Tags::TargetMission)) {
            lacks("the delivery target is not tagged \"" + std::string(Tags::TargetMission) + "\"");
        }
        // Slots are looked at only when there is exactly one target, so a missing target does not
        // also appear as missing slots.
        const int slots = Live(targets[0]->BlockPointList);
        if (slots < demands.items.count) {
            lacks(std::to_string(slots) + " delivery slots in the target's BlockPointList, " + demands.items.row +
                  " delivers " + std::to_string(demands.items.count) + " items");
        }
    }

    const int bots = static_cast<int>(root.GetComponentsInChildren<BotAI>(true).size());
    if (bots > kMaxBots) lacks(std::to_string(bots) + " bots, more than the " + std::to_string(kMaxBots) + " rivals");

    // the mission places the active monsters
    const int monsters = static_cast<int>(root.GetComponentsInChildren<Monster_Base>().size());
    const int monsterPoints = Live(mission.PointSpawnEnemyList);
    // Monsters with no point at all are a problem in either mode. Fewer points than monsters
    // matter only when each gets its own: two monsters and one point pass unless
    // IsSpawnMonsterByIndex is set. The else keeps a level from being reported twice for the same
    // lack.
    if (monsters > 0 && monsterPoints == 0) {
        lacks(std::to_string(monsters) + " monsters and no monster spawn point in PointSpawnEnemyList");
    } else if (mission.IsSpawnMonsterByIndex && monsterPoints < monsters) {
        lacks(std::to_string(monsterPoints) + " monster spawn points for " + std::to_string(monsters) +
              " monsters placed one per point (IsSpawnMonsterByIndex)");
    }
    return problems;
}

// Content root switched for a test; the committed folder comes back at scope end.
class ContentRootScope {
public:
    // Remembers the root that was active, not a fixed folder, so scopes can be nested: Problems
    // opens one and the outer root returns when it ends.
    explicit ContentRootScope(const fs::path& root) : _previous(engine::Resources::ContentRoot()) {
        engine::Resources::SetContentRoot(root);
    }
    ~ContentRootScope() { engine::Resources::SetContentRoot(_previous); }

private:
    // Held by value, so it still names the old folder after the root has been switched.
    fs::path _previous;
};

TEST(LevelContent, EveryCatalogueLevelWithADocumentCanBeWon) {
    const ContentRootScope committed(ZORV_CONTENT_DIR);
    const Demands demands = ItemMissionDemands();
    // With a demand of zero the item counts below would pass for any level, so an empty catalogue
    // has to fail here.
    ASSERT_GT(demands.items.count, 0);
    int checked = 0;
    for (const ZoneConfig& level : ZoneModels::DataList()) {
        const std::string path = GameManager::LevelPath(level.ZoneId, level.LevelId);
        // A catalogue level without a document is passed over, not failed. The lower bound on
        // checked at the end keeps the test from passing when no documents are found at all.
        if (!fs::exists(fs::path(ZORV_CONTENT_DIR) / (path + ".json"))) continue;
        ++checked;
        // ADD_FAILURE does not end the test, so every problem of every level shows up in a single
        // run.
        for (const std::string& problem : LevelProblems(path, demands)) ADD_FAILURE() << problem;
    }
    EXPECT_GE(checked, 2) << "the first levels of zone 0 are committed";
    RecordProperty("levels", checked);
}

// A copy of a committed level, changed, in a content folder of its own.
class BrokenDocument : public ::testing::Test {
public:
    explicit BrokenDocument(std::string path) : _path(std::move(path)) {
        const fs::path source(ZORV_CONTENT_DIR);
        fs::create_directories(_dir.Path() / "levels");
        fs::copy(source / "prefabs", _dir.Path() / "prefabs", fs::copy_options::recursive);
        // The scenes are copied along with the level because GameSceneHand loads scenes/GameScene
        // from whichever content root is active. The level itself is written later, by Problems.
        fs::copy(source / "scenes", _dir.Path() / "scenes", fs::copy_options::recursive);
        std::ifstream in(source / (std::string(_path) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        // the generator's header line
        if (json.rfind("//", 0) == 0) json.erase(0, json.find('\n') + 1);
        // Parsing comes after the header line is cut, since JSON has no comments and the parser
        // rejects them by default. The ordered type keeps the keys in the order of the document.
        _original = nlohmann::ordered_json::parse(json);
        _level = _original;
    }

    // Undoes the changes in memory only. The file in the temporary folder keeps the previous
    // version until Problems writes it again.
    void Reset() { _level = _original; }

    // Removes the object at a document path ("/Level_0_0/SpawnItems/ItemPoint_0") and every
    // reference to it.
    void Remove(const std::string& objectPath) {
        // Paths start with the root's own name, so the search is given "/Level_0_0" as the place
        // it begins. Only children are compared with the target, so the root itself cannot be
        // removed.
        RemoveObject(_level, "/" + _level["name"].get<std::string>(), objectPath);
        RemoveReferences(_level, objectPath);
    }

    // Adds a copy of the object at `objectPath` beside it, under another name.
    void Duplicate(const std::string& objectPath, const std::string& newName) {
        nlohmann::ordered_json* parent = &_level;
        std::string at = "/" + _level["name"].get<std::string>();
        std::stringstream pieces(objectPath.substr(at.size() + 1));
        // The substr above cuts the root name and both slashes: "/Level_0_0/Bots/Bot_11" becomes
        // "Bots/Bot_11", which splits into two names.
        std::string piece;
        std::vector<std::string> names;
        while (std::getline(pieces, piece, '/')) names.push_back(piece);
        // Stops one name before the last, leaving parent at the object that holds the original.
        // For "Bots/Bot_11" that is Bots.
        for (std::size_t i = 0; i + 1 < names.size(); ++i) parent = &Child(*parent, names[i]);
        // Taken by value, because adding to the children array may move its elements and would
        // leave a reference to the original dangling.
        nlohmann::ordered_json copy = Child(*parent, names.back());
        copy["name"] = newName;
        (*parent)["children"].push_back(copy);
    }

    // The object at `objectPath`, to change in place.
    nlohmann::ordered_json& At(const std::string& objectPath) {
        nlohmann::ordered_json* node = &_level;
        // The 2 stands for the slashes on either side of the root name: with the 9 letters of
        // "Level_0_0", the first 11 characters are skipped.
        std::stringstream pieces(objectPath.substr(_level["name"].get<std::string>().size() + 2));
        for (std::string piece; std::getline(pieces, piece, '/');) node = &Child(*node, piece);
        // The reference points into _level, so it must not be kept across Reset, Remove or
        // Duplicate, which replace or move parts of the document.
        return *node;
    }

    // Puts the edited level through the same check as the committed ones: write the file, forget
    // the cached document, switch the content root, then judge. Leaving out the write or the cache
    // step would judge an earlier version.
    std::vector<std::string> Problems() {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the document is loaded.
        std::ofstream(_dir.Path() / (std::string(_path) + ".json")) << _level.dump(2);
        engine::SceneDocuments::ClearCache();  // the same path holds another version now
        const ContentRootScope copy(_dir.Path());
        return LevelProblems(_path, ItemMissionDemands());
    }

    // Makes one text out of the problems, so a failed comparison prints them all; an empty result
    // means the level passed.
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }

private:
    // Looks at direct children only and returns the first with that name. A wrong path in a test
    // case throws, so it fails loudly instead of leaving the level unchanged.
    static nlohmann::ordered_json& Child(nlohmann::ordered_json& parent, const std::string& name) {
        for (auto& c : parent["children"])
            if (c.value("name", "") == name) return c;
        throw std::runtime_error("no child " + name);
    }

    // Searches depth first, building each child's path on the way down, and removes the first
    // match with everything below it. It returns right after the erase, because the iterator is no
    // longer valid then.
    static bool RemoveObject(nlohmann::ordered_json& node, const std::string& nodePath, const std::string& target) {
        if (!node.contains("children")) return false;
        auto& children = node["children"];
        for (auto it = children.begin(); it != children.end(); ++it) {
            const std::string childPath = nodePath + "/" + it->value("name", "");
            if (childPath == target) {
                children.erase(it);
                return true;
            }
            if (RemoveObject(*it, childPath, target)) return true;
        }
        return false;
    }

    static void RemoveReferences(nlohmann::ordered_json& node, const std::string& target) {
        if (node.is_array()) {
            for (auto it = node.begin(); it != node.end();) {
                if (it->is_string() && it->get<std::string>() == target) {
                    // erase returns the element after the removed one, so the iterator steps
                    // forward by itself only in the other branch. The list gets shorter instead of
                    // keeping an empty entry, which is what the counting checks need to notice.
                    it = node.erase(it);
                } else {
                    RemoveReferences(*it, target);
                    ++it;
                }
            }
        } else if (node.is_object()) {
            for (auto& [key, value] : node.items()) RemoveReferences(value, target);
        }
    }

    const std::string _path;
    zorv::test::TempDir _dir;
    // Never changed after the constructor; Reset copies it back into _level, the version that the
    // edits work on.
    nlohmann::ordered_json _original;
    nlohmann::ordered_json _level;
};

// TEST_F creates its fixture without arguments, so this class supplies the path of the
// item-mission level.
class BrokenLevel : public BrokenDocument {
public:
    BrokenLevel() : BrokenDocument("levels/Level_0_0") {}
};

// The baseline for the cases below: only if the untouched copy has no problems can a reported one
// be put down to the change made.
TEST_F(BrokenLevel, TheUnchangedCopyPasses) {
    EXPECT_EQ(Joined(Problems()), "");
}

TEST_F(BrokenLevel, EachMissingPieceIsNamed) {
    // One edit and the words its problem must contain; change labels the case in a failure. The
    // lambdas capture nothing, so they convert to plain function pointers and get the fixture as
    // an argument.
    struct Case {
        const char* change;
        void (*apply)(BrokenLevel&);
        const char* named;
    };
    const Case cases[] = {
        {"a tutorial spawn point removed", [](BrokenLevel& l) { l.Remove("/Level_0_0/SpawnItems/ItemPoint_0"); },
         "1 item spawn points tagged \"PointTutorial\", map 0 level 0 puts 2 items on them"},
        {"spawn points cut to 9",
         [](BrokenLevel& l) {
             // Takes away points 9 to 15, leaving 0 to 8: nine points, one fewer than the ten
             // items of the most demanding row. The tutorial points are not among those removed,
             // so no second problem appears.
             for (int i = 9; i < 16; ++i) l.Remove("/Level_0_0/SpawnItems/ItemPoint_" + std::to_string(i));
         },
         "9 item spawn points in the Mission's PointSpawnList, map 0 level 4 spawns 10 items"},
        {"item templates cut to 9", [](BrokenLevel& l) { l.Remove("/Level_0_0/Templates/Item_9"); },
         "9 item templates in the Mission's ItemList, map 0 level 4 has 10 items delivered"},
        {"delivery slots cut to 9",
         [](BrokenLevel& l) {
             // Slots 9 to 11 go and nine remain, again just one short of ten, which tests the
             // limit itself.
             for (int i = 9; i < 12; ++i) l.Remove("/Level_0_0/Target/Slots/Slot_" + std::to_string(i));
         },
         "9 delivery slots in the target's BlockPointList, map 0 level 4 delivers 10 items"},
        {"a 13th bot", [](BrokenLevel& l) { l.Duplicate("/Level_0_0/Bots/Bot_11", "Bot_12"); },
         "13 bots, more than the 12 rivals"},
        {"the monster points removed",
         [](BrokenLevel& l) {
             // All the points have to go, since the level's two monsters are content with fewer
             // points than monsters unless they are placed by index.
             for (int i = 0; i < 4; ++i) l.Remove("/Level_0_0/SpawnMonsters/MonsterPoint_" + std::to_string(i));
         },
         "2 monsters and no monster spawn point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Starts each case from the committed level, so changes do not add up from one case to the
        // next.
        Reset();
        c.apply(*this);
        const std::vector<std::string> problems = Problems();
        // Exactly one problem is expected: the change must be noticed, and it must not set off
        // further complaints. The assertion also guards the access to problems[0].
        ASSERT_EQ(problems.size(), 1u) << Joined(problems);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // line opens with the level's path.
        EXPECT_EQ(problems[0].rfind("levels/Level_0_0: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
    }
}

// The same machinery on a level that LevelProblems recognises as a prank, so these cases exercise
// PrankProblems.
class BrokenPrank : public BrokenDocument {
public:
    BrokenPrank() : BrokenDocument("levels/Level_0_9") {}
};

TEST_F(BrokenPrank, TheUnchangedCopyPassesAndEachMissingPieceIsNamed) {
    // The baseline check stands at the top of this test, before any case edits the level.
    EXPECT_EQ(Joined(Problems()), "");
    struct Case {
        const char* change;
        void (*apply)(BrokenPrank&);
        const char* named;
    };
    const Case cases[] = {
        {"the item removed", [](BrokenPrank& l) { l.Remove("/Level_0_9/ItemClaim"); }, "0 throwable items (ItemClaim)"},
        {"the finish removed", [](BrokenPrank& l) { l.Remove("/Level_0_9/ThrowFinish"); }, "0 finish spots"},
        {"the target removed", [](BrokenPrank& l) { l.Remove("/Level_0_9/Target"); },
         "0 throw targets tagged \"TargetThrow\""},
        {"the target out of a throw's reach by speed",
         [](BrokenPrank& l) {
             // Both edits are needed for this case: a throw by speed is bound by the hand's
             // LaunchSpeed, and the distance then puts the target beyond it. On level ground a
             // distance of 60 under 9.81 takes a speed of at least about 24.3, the square root of
             // 588.6.
             l.At("/Level_0_9/ItemClaim")["components"]["ItemClaim"]["LaunchType"] = "VelocitiesBySpeed";
             l.At("/Level_0_9/Target")["transform"]["position"] = {60, 1, 0};
         },
         "the throw from the finish spot cannot reach the target"},
        {"a member left out of the family",
         [](BrokenPrank& l) {
             auto& all = l.At("/Level_0_9/LevelPrank")["components"]["LevelPrank"]["FamilyAllList"];
             // Only the list entry goes; the member stays in the level, so the walk over the
             // family finds it unlisted. The case depends on Uncle being the first entry, and on
             // him being in neither the follow nor the catch list, which would add another
             // problem.
             all.erase(all.begin());
         },
         "Uncle is not in FamilyAllList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Reset();
        c.apply(*this);
        const std::vector<std::string> problems = Problems();
        // A removed item or finish must give one line only, which holds because the throw check is
        // skipped when either of them is missing.
        ASSERT_EQ(problems.size(), 1u) << Joined(problems);
        EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
    }
}

}  // namespace
