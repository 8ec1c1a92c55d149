/*
 * Drives the engine's object model through small scenes: a test builds objects with the static
 * Create calls, changes them through components and transforms, then steps the engine and looks at
 * what is left. Destroying and scene loading are deferred, so their effects are checked after Tick
 * or RunFrames, mostly through Ref, which can still be asked once its object is gone. Two probe
 * components report their hooks: Health counts them in its own fields, Teardown appends them to
 * one static list that outlives the components and is cleared just before the step under test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// A probe with one field of each sort that copying has to handle: plain values, a string, a
// reference to a component and a list of references to objects.
class Health : public engine::Component {
public:
    int hp = 10;
    float speed = 1.5f;
    std::string label = "hero";
    engine::Ref<engine::Transform> target;
    std::vector<engine::Ref<engine::GameObject>> friends;
    int runtimeOnly = 0;  // not serialized: a copy starts from the default
    // Left out of the registration below, so a copy counts its own hooks from zero.
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};
// The fields named here are the ones Instantiate carries over. A new field that is not added to
// this list silently starts from its default in a copy.
REGISTER_COMPONENT(Health, hp, speed, label, target, friends);

// Compares axis by axis within 0.0001, since turning and scaling leave rounding errors that an
// exact comparison would trip over.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// Each test gets a new engine that starts without objects, which is why tests can compare
// ObjectCount() with exact numbers. Create and Destroy are not handed this engine, yet they act on
// it.
struct ObjectModel : ::testing::Test {
    engine::Engine engine;
};

TEST_F(ObjectModel, RefTestsFalseOnlyOnceTheObjectIsDestroyedAtFrameEnd) {
    auto& go = engine::GameObject::Create("a");
    auto& h = go.AddComponent<Health>();
    engine::Ref<engine::GameObject> ref(go);
    engine::Ref<Health> cref(h);
    engine::Destroy(go);
    EXPECT_TRUE(ref) << "destroy waits for the end of the frame";
    EXPECT_TRUE(go.IsDestroyPending());
    engine.Tick(0.016f);
    // From here on only the references are asked: go and h name destroyed objects.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(cref.Get(), nullptr);
    EXPECT_TRUE(cref == nullptr);
}

TEST_F(ObjectModel, DelayedDestroyHappensAfterGameTime) {
    engine::Ref<engine::GameObject> ref(engine::GameObject::Create("a"));
    engine::Destroy(*ref, 0.5f);
    // 29 frames make about 0.483 s, short of the 0.5 s delay, and two more make about 0.517 s. The
    // check steps over frame 30, where the sum would land on 0.5 give or take rounding.
    engine.RunFrames(29, 1.f / 60.f);
    EXPECT_TRUE(ref);
    engine.RunFrames(2, 1.f / 60.f);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectModel, DestroyingAParentDestroysItsChildren) {
    auto& parent = engine::GameObject::Create("p");
    auto& child = engine::GameObject::Create("c");
    child.transform().SetParent(&parent.transform());
    engine::Ref<engine::GameObject> c(child);
    engine::Destroy(parent);
    engine.Tick(0.016f);
    EXPECT_FALSE(c);
    // Zero shows that the parent went as well, not only the child watched by c.
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(ObjectModel, ActivationRunsAwakeOnceAndEnableDisableEachTime) {
    auto& go = engine::GameObject::Create("a");
    go.SetActive(false);
    auto& h = go.AddComponent<Health>();
    EXPECT_EQ(h.awakes, 0) << "Awake waits for the object to become active";
    // On, off, on: awakes goes to 1 and stays there, enables ends at 2 and disables at 1.
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(h.awakes, 1);
    EXPECT_EQ(h.enables, 2);
    EXPECT_EQ(h.disables, 1);
    // Switching off the component alone runs the same hook as switching off its object, so
    // disables goes from 1 to 2.
    h.SetEnabled(false);
    EXPECT_EQ(h.disables, 2);
}

TEST_F(ObjectModel, ParentDeactivationReachesChildrenActiveInHierarchy) {
    auto& parent = engine::GameObject::Create("p");
    auto& child = engine::GameObject::Create("c");
    auto& h = child.AddComponent<Health>();
    child.transform().SetParent(&parent.transform());
    // The child's own flag is untouched by this; only its state in the hierarchy changes, and that
    // is what runs OnDisable on its components.
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(h.disables, 1);
    EXPECT_EQ(engine::FindObjectOfType<Health>(), nullptr) << "find sees active objects only";
    // Passing true lets inactive objects be found too.
    EXPECT_EQ(engine::FindObjectOfType<Health>(true), &h);
}

TEST_F(ObjectModel, FindObjectsOfTypeInCreationOrder) {
    auto& a = engine::GameObject::Create("a").AddComponent<Health>();
    auto& b = engine::GameObject::Create("b").AddComponent<Health>();
    auto& c = engine::GameObject::Create("c").AddComponent<Health>();
    // With the middle one switched off, the result shows both the order and that inactive objects
    // are skipped.
    b.gameObject().SetActive(false);
    EXPECT_EQ(engine::FindObjectsOfType<Health>(), (std::vector<Health*>{&a, &c}));
}

TEST_F(ObjectModel, ReparentKeepsWorldPlacementOrLocalValuesByFlag) {
    auto& parent = engine::GameObject::Create("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});

    auto& kept = engine::GameObject::Create("kept");
    kept.transform().SetPosition({1, 2, 3});
    // Keeping the world placement means rewriting the local values: under a parent scaled by 2, a
    // world scale of 1 needs a local scale of 0.5.
    kept.transform().SetParent(&parent.transform(), true);
    EXPECT_TRUE(Near(kept.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(kept.transform().lossyScale(), {1, 1, 1}));

    auto& local = engine::GameObject::Create("local");
    local.transform().SetPosition({1, 0, 0});
    local.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(Near(local.transform().localPosition(), {1, 0, 0}));
    // (1,0,0) scaled by 2 and turned 90 degrees about Y lands at -2 on Z
    EXPECT_TRUE(Near(local.transform().position(), {10, 0, -2}));
}

// A world position set under any kind of parent chain reads back as set.
TEST_F(ObjectModel, WorldPositionsSetUnderTurnedAndScaledParentsReadBack) {
    struct Case {
        glm::vec3 rootScale, armScale;
    };
    // The rows are no scaling, scales that cancel out (2 * 0.5 = 1), a mirrored root, an uneven
    // root and an uneven arm. With the uneven root the stretch runs along the root's axes while
    // the arm is turned 45 degrees inside it, so setting a world position has to undo the parents'
    // steps in the right order; one combined scale per axis would not do.
    const Case cases[] = {{{1, 1, 1}, {1, 1, 1}},
                          {{2, 2, 2}, {0.5f, 0.5f, 0.5f}},
                          {{-1, -1, -1}, {3, 3, 3}},
                          {{1, 2, 3}, {1, 1, 1}},
                          {{2, 2, 2}, {1, 0.5f, 1}}};
    for (const Case& c : cases) {
        // Every pass adds three more objects under the same names, so the test works through these
        // references and not through Find.
        auto& root = engine::GameObject::Create("root");
        root.transform().SetPosition({4, -1, 2});
        root.transform().SetLocalEulerAngles({10, 30, 0});
        root.transform().SetLocalScale(c.rootScale);
        auto& arm = engine::GameObject::Create("arm");
        arm.transform().SetParent(&root.transform(), false);
        arm.transform().SetLocalPosition({1, 2, 0});
        arm.transform().SetLocalEulerAngles({0, 0, 45});
        arm.transform().SetLocalScale(c.armScale);
        auto& hand = engine::GameObject::Create("hand");
        hand.transform().SetParent(&arm.transform(), false);
        hand.transform().SetPosition({-3, 5, 7});
        EXPECT_TRUE(Near(hand.transform().position(), {-3, 5, 7}))
            << c.rootScale.x << "," << c.rootScale.y << " / " << c.armScale.y;
        // both at once read back as set, too
        const glm::quat turn = engine::Transform::Euler({20, 70, -10});
        hand.transform().SetPositionAndRotation({6, -2, 1}, turn);
        EXPECT_TRUE(Near(hand.transform().position(), {6, -2, 1}));
        // Rotations are compared by what they do to a vector, because a quaternion and its
        // negative are the same turn with different numbers. The vector has three different
        // lengths along the axes, so a turn about any axis shows.
        EXPECT_TRUE(Near(hand.transform().rotation() * glm::vec3(1, 2, 3), turn * glm::vec3(1, 2, 3)))
            << c.rootScale.x << "," << c.rootScale.y << " / " << c.armScale.y;
    }
}

// A grouping parent that places nothing is stepped over; once it is moved, turned or scaled,
// what it holds follows at once.
TEST_F(ObjectModel, GroupingParentsCountAgainOnceTheyMove) {
    auto& root = engine::GameObject::Create("root");
    root.transform().SetPosition({1, 0, 0});
    root.transform().SetLocalEulerAngles({0, 90, 0});
    auto& group = engine::GameObject::Create("group");
    group.transform().SetParent(&root.transform(), false);
    auto& item = engine::GameObject::Create("item");
    item.transform().SetParent(&group.transform(), false);
    // The root's 90 degree turn takes +Z to +X, so (0,0,2) becomes (2,0,0), and the root's own
    // (1,0,0) makes it (3,0,0). The group adds nothing yet.
    item.transform().SetLocalPosition({0, 0, 2});
    EXPECT_TRUE(Near(item.transform().position(), {3, 0, 0}));

    // Up is the axis the root turns about, so the step of 1 arrives unchanged in Y.
    group.transform().SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(Near(item.transform().position(), {3, 1, 0}));
    // The item's offset of 2 doubles to 4 along the world's X: 1 + 4 = 5. The group's own height
    // is not scaled by its own scale and stays 1.
    group.transform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(Near(item.transform().position(), {5, 1, 0}));
    EXPECT_TRUE(Near(item.transform().lossyScale(), {2, 2, 2}));
    group.transform().SetLocalScale({1, 1, 1});
    // The two turns make 180 degrees, so the item's (0,0,2) becomes (0,0,-2), to which the root's
    // X of 1 and the group's Y of 1 are added.
    group.transform().SetLocalEulerAngles({0, 90, 0});  // a half turn with the root's
    EXPECT_TRUE(Near(item.transform().position(), {1, 1, -2}));
    EXPECT_TRUE(Near(item.transform().forward(), {0, 0, -1}));
    item.transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(item.transform().position(), {0, 0, 0}));

    // The scale is already back at 1, so position and rotation are what is left to reset.
    // glm::quat takes w first, which makes (1,0,0,0) no turn at all. The setter below must then
    // work with the root's placement alone.
    group.transform().SetLocalPosition({0, 0, 0});
    group.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));  // a plain group again
    item.transform().SetPositionAndRotation({4, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(Near(item.transform().position(), {4, 0, 0}));
    EXPECT_TRUE(Near(item.transform().forward(), {0, 0, 1}));
}

TEST_F(ObjectModel, ReparentRefusesACycle) {
    auto& a = engine::GameObject::Create("a");
    auto& b = engine::GameObject::Create("b");
    b.transform().SetParent(&a.transform());
    // b already hangs below a, so this would close a loop that a walk up the parents could never
    // leave. The call is ignored without an exception and a stays a root.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(ObjectModel, EulerAnglesRoundTripInZxyOrder) {
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 120, 15}};
    for (const auto& e : cases) {
        const glm::quat q = engine::Transform::Euler(e);
        // The angles may come back as another triple for the same turn (300 and -60 degrees, for
        // example), so the check turns a vector by both rotations and compares the results, not
        // the angles.
        const glm::vec3 back = engine::Transform::ToEuler(q);
        EXPECT_TRUE(glm::all(
            glm::epsilonEqual(engine::Transform::Euler(back) * glm::vec3(1, 2, 3), q * glm::vec3(1, 2, 3), 1e-3f)))
            << e.x << "," << e.y << "," << e.z;
    }
    // Fixes the direction of a positive turn: 90 degrees about Y takes +Z to +X. The round trip
    // alone would also pass with both conversions mirrored.
    EXPECT_TRUE(Near(engine::Transform::Euler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
}

TEST_F(ObjectModel, InstantiateCopiesSerializedFieldsAndRemapsInnerReferences) {
    auto& root = engine::GameObject::Create("enemy");
    root.SetTag("AI");
    root.SetLayer(7);
    auto& eye = engine::GameObject::Create("eye");
    eye.transform().SetParent(&root.transform());
    eye.transform().SetLocalPosition({0, 1, 0});
    auto& outsider = engine::GameObject::Create("outsider");
    auto& h = root.AddComponent<Health>();
    h.hp = 3;
    h.label = "orc";
    h.runtimeOnly = 99;
    // The target lies inside the copied tree, while friends mixes one object from outside with one
    // from inside, so a single list needs both treatments.
    h.target = &eye.transform();
    h.friends = {&outsider, &eye};

    // Moved after the eye was attached; the copy must take the root's present placement, not the
    // origin.
    root.transform().SetPosition({5, 0, 0});
    auto& copy = engine::Instantiate(root);
    EXPECT_EQ(copy.name(), "enemy(Clone)");
    EXPECT_EQ(copy.tag(), "AI");
    EXPECT_EQ(copy.layer(), 7);
    auto* ch = copy.GetComponent<Health>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->hp, 3);
    EXPECT_EQ(ch->label, "orc");
    EXPECT_EQ(ch->runtimeOnly, 0);
    // The copy's one Awake has already run when Instantiate returns, without a Tick in between.
    EXPECT_EQ(ch->awakes, 1);
    // The child is looked up by its plain name: the "(Clone)" ending goes on the root of the copy,
    // not on what is below it.
    engine::Transform* copiedEye = copy.transform().Find("eye");
    ASSERT_NE(copiedEye, nullptr);
    EXPECT_EQ(ch->target.Get(), copiedEye) << "a reference inside the tree points into the copy";
    EXPECT_EQ(ch->friends[0].Get(), &outsider) << "a reference outside the tree is kept";
    EXPECT_EQ(ch->friends[1].Get(), &copiedEye->gameObject());
    EXPECT_TRUE(Near(copy.transform().position(), {5, 0, 0}));
}

// Has no REGISTER_COMPONENT line, so there is no field list to copy it by. Instantiate throws
// rather than return a copy that lacks data.
class Unregistered : public engine::Component {};

TEST_F(ObjectModel, InstantiateOfAnUnregisteredComponentIsAContractError) {
    auto& go = engine::GameObject::Create("x");
    go.AddComponent<Unregistered>();
    EXPECT_THROW(engine::Instantiate(go), std::logic_error);
}

TEST_F(ObjectModel, SceneLoadReplacesObjectsAtTheNextFrameExceptSurvivors) {
    // A scene is a name with a function that builds its objects; the function runs when the load
    // takes effect, inside a later Tick.
    engine.RegisterScene("A", [] { engine::GameObject::Create("fromA"); });
    engine.RegisterScene("B", [] { engine::GameObject::Create("fromB"); });
    engine.LoadScene("A");
    engine.Tick(0.016f);
    auto& keeper = engine::GameObject::Create("keeper");
    // fromA lacks this mark and goes away with its scene, while keeper, made after the load of A,
    // stays.
    engine::DontDestroyOnLoad(keeper);
    engine::Ref<engine::GameObject> k(keeper);
    engine.LoadScene("B");
    EXPECT_EQ(engine.ActiveSceneName(), "A") << "the load waits for the next frame";
    engine.Tick(0.016f);
    EXPECT_EQ(engine.ActiveSceneName(), "B");
    EXPECT_EQ(engine::GameObject::Find("fromA"), nullptr);
    EXPECT_NE(engine::GameObject::Find("fromB"), nullptr);
    EXPECT_TRUE(k);
}

// Writes its hooks down; on its OnDestroy it may spawn an object and look at another.
class Teardown : public engine::Component {
public:
    // Static because the lines are written while the components are being destroyed and must be
    // readable afterwards. All instances and tests share it, so a test clears it after its setup.
    static std::vector<std::string> calls;
    bool spawn = false;
    bool watching = false;
    engine::Ref<engine::GameObject> watched;
    void OnDisable() override { calls.push_back("OnDisable " + name()); }
    void OnDestroy() override {
        calls.push_back("OnDestroy " + name());
        if (spawn) engine::GameObject::Create("spawned");
        // Asks the reference in the middle of the teardown, which shows whether the watched object
        // already counts as destroyed at that moment and not just at the end of the frame.
        if (watching) calls.push_back(watched ? "it is there" : "it is gone");
    }
};
std::vector<std::string> Teardown::calls;

// Makes an object that carries a Teardown, as a root when parent is null. The component is added
// before the object is attached, and objects are created in the order of the calls, which the
// expected lists below rely on.
engine::GameObject& Piece(const std::string& name, engine::GameObject* parent = nullptr) {
    auto& go = engine::GameObject::Create(name);
    go.AddComponent<Teardown>();
    if (parent) go.transform().SetParent(&parent->transform());
    return go;
}

TEST_F(ObjectModel, SceneTeardownGoesChildrenFirstAndKeepsWhatIsCreatedMeanwhile) {
    // The tree is R with the children C0 and C1, G below C1, and S as a second root.
    engine.RegisterScene("A", [] {
        auto& r = Piece("R");
        Piece("C0", &r);
        auto& c1 = Piece("C1", &r);
        Piece("G", &c1);
        Piece("S");
        // R is destroyed after its children, so its OnDestroy must find C0 gone.
        r.GetComponent<Teardown>()->watched = engine::GameObject::Find("C0");
        r.GetComponent<Teardown>()->watching = true;
        // C1 creates an object in the middle of the teardown. It must not be swept away with the
        // old scene, nor upset the walk over the objects being destroyed.
        c1.GetComponent<Teardown>()->spawn = true;
    });
    engine.RegisterScene("B", [] { engine::GameObject::Create("fromB"); });
    engine.LoadScene("A");
    engine.Tick(0.016f);
    auto& keeper = Piece("keeper");
    Piece("keeperChild", &keeper);
    // Only the parent is marked; keeperChild survives because it hangs below it.
    engine::DontDestroyOnLoad(keeper);
    // The plain pointer is good only until the next Tick, so the reference made from it is what
    // gets checked after the load.
    Teardown* r = engine::GameObject::Find("R")->GetComponent<Teardown>();
    engine::Ref<Teardown> alive(r);
    Teardown::calls.clear();

    engine.LoadScene("B");
    engine.Tick(0.016f);
    // roots from the last one; an object's subtree is disabled first, then destroyed from the leaves
    EXPECT_EQ(Teardown::calls, (std::vector<std::string>{"OnDisable S", "OnDestroy S", "OnDisable R", "OnDisable C0",
                                                         "OnDisable C1", "OnDisable G", "OnDestroy C0", "OnDestroy G",
                                                         "OnDestroy C1", "OnDestroy R", "it is gone"}));
    EXPECT_FALSE(alive);
    std::vector<std::string> left;
    // The survivors keep their order, then comes what the teardown spawned, then what scene B
    // built, as its function runs once the old scene is gone.
    for (const auto& go : engine.Objects()) left.push_back(go->name());
    EXPECT_EQ(left, (std::vector<std::string>{"keeper", "keeperChild", "spawned", "fromB"}));
    ASSERT_NE(engine::GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("keeper")->transform().childCount(), 1);
}

TEST_F(ObjectModel, ObjectsDestroyedInOneFrameLeaveTheirParentsListsInOrder) {
    auto& parent = Piece("P");
    std::vector<engine::GameObject*> kids;
    for (int i = 0; i < 6; ++i) kids.push_back(&Piece("K" + std::to_string(i), &parent));
    Teardown& last = *kids[5]->GetComponent<Teardown>();
    // K5 is destroyed last of the three, and in its hook K0 must already read as gone although
    // both go in the same Tick.
    last.watched = *kids[0];
    last.watching = true;
    // The first, a middle and the last child are taken, so the parent's list loses entries at both
    // ends and in between.
    engine::Destroy(*kids[0]);
    engine::Destroy(*kids[3]);
    engine::Destroy(*kids[5]);
    Teardown::calls.clear();
    engine.Tick(0.016f);
    EXPECT_EQ(Teardown::calls, (std::vector<std::string>{"OnDisable K0", "OnDestroy K0", "OnDisable K3", "OnDestroy K3",
                                                         "OnDisable K5", "OnDestroy K5", "it is gone"}));
    std::vector<std::string> names;
    for (const engine::Transform* t : parent.transform().children()) names.push_back(t->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"K1", "K2", "K4"}));
    // P, K1, K2 and K4 are left.
    EXPECT_EQ(engine.ObjectCount(), 4u);
    // K4 stood at index 4 and moves down by two, one each for K0 and K3.
    EXPECT_EQ(engine::GameObject::Find("K4")->transform().GetSiblingIndex(), 2);

    // what is left is found and destroyed as before, one at a time too
    engine::DestroyImmediate(*engine::GameObject::Find("K2"));
    // No Tick was needed: K2 leaves the parent's list at once, and K1 and K4 remain.
    EXPECT_EQ(parent.transform().childCount(), 2);
    engine::Destroy(parent);
    engine.Tick(0.016f);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(ObjectModel, UnknownSceneKeepsTheCurrentOneWithAnErrorLine) {
    engine::LogCapture capture;
    engine.RegisterScene("A", [] { engine::GameObject::Create("fromA"); });
    engine.LoadScene("A");
    engine.Tick(0.016f);
    engine.LoadScene("Nope");
    engine.Tick(0.016f);
    EXPECT_EQ(engine.ActiveSceneName(), "A");
    EXPECT_NE(engine::GameObject::Find("fromA"), nullptr);
    // The failed load is reported exactly once, and neither the scene name nor its objects are
    // touched.
    EXPECT_EQ(capture.Errors().size(), 1u);
}

}  // namespace
