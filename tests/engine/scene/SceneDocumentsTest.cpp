/*
 * Checks how JSON scene documents are loaded, written and validated, by putting small files into a
 * temporary content folder and comparing the objects or the error that come back. Two test
 * components do the observing: one has fields of many kinds, the other records its Awake in a
 * global list that the fixture empties before a test. Accepted documents are inspected through the
 * object tree, and some make the trip back through the writer; for refused ones the engine's
 * object count has to stay as it was. Tests that reuse one document name clear the cache between
 * cases. The last test stays outside the fixture because it needs a process with no current
 * engine.
 */
#include "engine/scene/SceneDocuments.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/DocumentParser.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LoadError;
using engine::Ref;
using engine::SceneDocuments;

// The gap matters: Calm is 0, Angry is 5 and Sleepy therefore 6, so a document may give 6 as a
// number, while 3 belongs to no member and is refused.
enum class Mood { Calm, Angry = 5, Sleepy };

// A plain record, used both as a single field and as a list element. Its defaults are part of what
// is tested: a document that writes only `level` and `notes` must leave `weight` at 2, and an
// empty `{}` in a list must give `level` 1.
struct Stats {
    int level = 1;
    float weight = 2.f;
    std::vector<std::string> notes;
};

// Declared ahead because Everything holds a Ref to Probe before Probe is defined.
class Probe;

// One field of every kind a document can hold.
class Everything : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.f;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0.f};
    // GLM's constructor takes w first, so this is the identity rotation. Documents give the field
    // as three Euler angles, for example [0, 90, 0].
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    engine::Color tint;
    // References are written as paths, and the field's type decides what a path may name.
    // "/Root/Kids" fits an object or its transform as it stands, while a Probe is named with a
    // suffix, as in "/Root/Kids/Kid[0]:Probe". A path to an object field that carries such a
    // suffix is refused.
    Ref<GameObject> target;
    Ref<engine::Transform> anchor;
    Ref<Probe> probe;
    std::vector<Ref<GameObject>> friends;
    std::vector<int> numbers;
    Stats stats;
    std::vector<Stats> history;
};

// Object names in the order their Awake ran. The list is global because the engine, not the test,
// calls Awake; comparing it as a whole relies on the fixture having emptied it first.
std::vector<std::string> gAwakes;

// Records its Awake and what its peer looked like then.
class Probe : public engine::Component {
public:
    Ref<Probe> peer;
    int value = 0;
    // This and the flag below are results, not input, so they are left out of the registration.
    // The -1 remains when Awake has not run or had no peer, which keeps both cases apart from a
    // peer whose value is the default 0.
    int peerValueInAwake = -1;
    bool lateExistedInAwake = false;
    void Awake() override {
        gAwakes.push_back(gameObject().name());
        // The value is copied now rather than read later by the test, because the question is what
        // had already been loaded at this moment. An unset reference tests false and leaves the
        // -1.
        if (peer) peerValueInAwake = peer->value;
        lateExistedInAwake = GameObject::Find("Late") != nullptr;
    }
};

// These names are the keys a document may use for the component's own fields; a key such as
// 'bogus' is refused as unknown. A new field has to be added here before a document can set it.
REGISTER_COMPONENT(Everything, flag, count, speed, label, mood, offset, turn, tint, target, anchor, probe, friends,
                   numbers, stats, history);
// Only the two inputs are listed. Documents also set `enabled` on a Probe, which needs no entry
// here.
REGISTER_COMPONENT(Probe, peer, value);

// True only if all three components differ by less than 1e-4, which absorbs float rounding.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
// A quaternion and its negation describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so the limit of 1 -
// 1e-5 accepts a difference of about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.f - 1e-5f;
}

}  // namespace

// Gives documents the member names. The refusal of 'Furious' further down quotes them in this
// order, so a change here changes that expected message too.
ZORV_ENUM(Mood, Calm, Angry, Sleepy);
// Lets a document write the record's fields by name; 'lvl' in place of 'level' is refused with a
// pointer that reaches down to that key.
ZORV_RECORD(Stats, level, weight, notes);

namespace {

class SceneDocumentsTest : public ::testing::Test {
protected:
    SceneDocumentsTest() { gAwakes.clear(); }

    // Stores `text` as the document that loads under `resourcePath`, creating folders as needed
    // and replacing an earlier file of that name. Binary mode keeps the bytes as given, and the
    // temporary stream closes at the end of the statement, so the file is complete before the next
    // line loads it.
    void Write(const std::string& resourcePath, const std::string& text) {
        const fs::path file = temp.Path() / (resourcePath + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    GameObject& Load(const std::string& path) {
        auto loaded = SceneDocuments::LoadDocument(path);
        if (!loaded) ADD_FAILURE() << loaded.error().ToString();
        return **loaded;
    }

    zorv::test::TempDir temp;
    // The declaration order is needed: the content root is built from the folder's path, so `temp`
    // must come first. Destruction runs the other way, so the engine goes while the content root
    // and the folder still exist.
    zorv::test::ContentRoot content{temp.Path()};
    engine::Engine engine;
};

// --- every field kind, and back ---

constexpr const char* kEveryKind = R"({
  "name": "Root", "tag": "Player", "layer": 7,
  "transform": {"position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [2, 2, 2]},
  "components": {
    "Everything": {
      "flag": true, "count": -12, "speed": 2.5, "label": "hé \"quoted\"",
      "mood": "Angry", "offset": [0.5, -1, 4], "turn": [0, 90, 0], "tint": "#FF8000",
      "target": "/Root/Kids/Kid[1]", "anchor": "/Root/Kids", "probe": "/Root/Kids/Kid[0]:Probe",
      "friends": ["/Root/Kids/Kid[0]", null, "/Root"],
      "numbers": [3, 1, 2],
      "stats": {"level": 4, "notes": ["a", "b"]},
      "history": [{"level": 9, "weight": 0.25}, {}]
    },
    "Probe": {"value": 3},
    "Probe#1": {"value": 4, "enabled": false}
  },
  "children": [
    {"name": "Kids", "children": [
      {"name": "Kid", "components": {"Probe": {"peer": "/Root:Probe#1"}}},
      {"name": "Kid", "active": false}
    ]}
  ]
})";

TEST_F(SceneDocumentsTest, EveryFieldKindLoadsAndWritesBackToTheSameObjects) {
    // The document refers forwards and backwards: the root's fields name children that appear
    // later in the text, and the first Kid names a component of the root. All of them can resolve
    // only once the whole tree exists.
    Write("every", kEveryKind);
    GameObject& root = Load("every");

    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(root.tag(), "Player");
    EXPECT_EQ(root.layer(), 7);
    EXPECT_TRUE(Near(root.transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(root.transform().localRotation(), engine::Transform::Euler({10, 20, 30})));
    EXPECT_TRUE(Near(root.transform().localScale(), {2, 2, 2}));

    auto* e = root.GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    GameObject& kids = root.transform().Find("Kids")->gameObject();
    GameObject& kid0 = kids.transform().GetChild(0)->gameObject();
    GameObject& kid1 = kids.transform().GetChild(1)->gameObject();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -12);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->label, "hé \"quoted\"");
    EXPECT_EQ(e->mood, Mood::Angry);
    EXPECT_TRUE(Near(e->offset, {0.5f, -1, 4}));
    EXPECT_TRUE(SameRotation(e->turn, engine::Transform::Euler({0, 90, 0})));
    EXPECT_FLOAT_EQ(e->tint.r, 1.f);
    // The colour is "#FF8000", so green is hexadecimal 80, which is 128 of 255. With no alpha
    // digits, alpha becomes 1.
    EXPECT_FLOAT_EQ(e->tint.g, 128.f / 255.f);
    EXPECT_FLOAT_EQ(e->tint.b, 0.f);
    EXPECT_FLOAT_EQ(e->tint.a, 1.f);
    // The two children share the name Kid, so the path needs an index. It counts from zero among
    // siblings of the same name, which makes Kid[1] the second one.
    EXPECT_EQ(e->target.Get(), &kid1);
    EXPECT_EQ(e->anchor.Get(), &kids.transform());
    EXPECT_EQ(e->probe.Get(), kid0.GetComponent<Probe>());
    ASSERT_EQ(e->friends.size(), 3u);
    EXPECT_EQ(e->friends[0].Get(), &kid0);
    // A null in a list is kept as an empty reference. It is not dropped, so the entries after it
    // keep their positions and the size stays 3.
    EXPECT_FALSE(e->friends[1]);
    EXPECT_EQ(e->friends[2].Get(), &root);
    EXPECT_EQ(e->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(e->stats.level, 4);
    EXPECT_FLOAT_EQ(e->stats.weight, 2.f) << "an unwritten record field keeps its default";
    EXPECT_EQ(e->stats.notes, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(e->history.size(), 2u);
    EXPECT_EQ(e->history[0].level, 9);
    EXPECT_FLOAT_EQ(e->history[0].weight, 0.25f);
    EXPECT_EQ(e->history[1].level, 1);

    // Two components of one type are told apart by a number: "Probe" is the first and "Probe#1"
    // the second. They come back in that order, and the same "#1" in a reference path picks the
    // second.
    auto probes = root.GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->value, 3);
    EXPECT_EQ(probes[1]->value, 4);
    EXPECT_FALSE(probes[1]->enabled());
    EXPECT_EQ(kid0.GetComponent<Probe>()->peer.Get(), probes[1]);
    EXPECT_FALSE(kid1.activeSelf());

    // written back and loaded again, the copy matches and refers into itself
    auto text = SceneDocuments::ToJson(root);
    ASSERT_TRUE(text) << text.error().ToString();
    auto again = SceneDocuments::LoadDocumentText(*text, "written");
    ASSERT_TRUE(again) << again.error().ToString() << "\n" << *text;
    // The first tree is still alive at this point and has the same names, so the reference checks
    // below compare with objects of the copy. A path resolved against the old tree would look
    // right by name but fail by address.
    GameObject& copy = *again->front();
    auto* c = copy.GetComponent<Everything>();
    GameObject& copyKids = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.layer(), 7);
    EXPECT_TRUE(Near(copy.transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(copy.transform().localRotation(), root.transform().localRotation()));
    EXPECT_EQ(c->count, -12);
    EXPECT_EQ(c->label, e->label);
    EXPECT_EQ(c->mood, Mood::Angry);
    EXPECT_TRUE(SameRotation(c->turn, e->turn));
    EXPECT_EQ(c->tint, e->tint);
    EXPECT_EQ(c->target.Get(), &copyKids.transform().GetChild(1)->gameObject());
    EXPECT_EQ(c->anchor.Get(), &copyKids.transform());
    EXPECT_EQ(c->probe.Get(), copyKids.transform().GetChild(0)->gameObject().GetComponent<Probe>());
    EXPECT_EQ(c->friends[2].Get(), &copy);
    EXPECT_FALSE(c->friends[1]);
    EXPECT_EQ(c->stats.notes, e->stats.notes);
    EXPECT_EQ(c->history.size(), 2u);
    EXPECT_FALSE(copy.GetComponents<Probe>()[1]->enabled());
    EXPECT_FALSE(copyKids.transform().GetChild(1)->gameObject().activeSelf());
    EXPECT_NE(text->find("\"mood\": \"Angry\""), std::string::npos) << "enums are written by name";
    // Comparing text covers the fields that were not checked one by one above: a value lost or
    // altered by the second load would show up as a difference here.
    EXPECT_EQ(SceneDocuments::ToJson(copy).value(), *text) << "writing is stable across a round trip";
}

TEST_F(SceneDocumentsTest, EnumsAlsoReadByNumberAndColoursAsArrays) {
    // Sleepy follows Angry, which is 5, so the number 6 selects it. The colour array has three
    // entries, and the missing fourth, alpha, is taken as 1.
    Write("alt", R"({"name": "A", "components": {"Everything": {"mood": 6, "tint": [0.1, 0.2, 0.3],
                     "speed": 3}}})");
    auto* e = Load("alt").GetComponent<Everything>();
    EXPECT_EQ(e->mood, Mood::Sleepy);
    EXPECT_EQ(e->tint, (engine::Color{0.1f, 0.2f, 0.3f, 1.f}));
    EXPECT_FLOAT_EQ(e->speed, 3.f) << "an integer is a fine float";
}

TEST_F(SceneDocumentsTest, WritingRefusesWhatCouldNotLoadBack) {
    GameObject& outside = GameObject::Create("Outside");
    GameObject& root = GameObject::Create("Root");
    // Only the tree under `root` is written, and `outside` is not part of it. A path to it could
    // not be resolved when the text is loaded, so the writer has to refuse, and its error points
    // to the place the field would have had in the document.
    root.AddComponent<Everything>().target = &outside;
    auto text = SceneDocuments::ToJson(root);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().pointer, "/components/Everything/target");
}

TEST_F(SceneDocumentsTest, AnyNameCanBeReferencedThroughEscapes) {
    GameObject& root = GameObject::Create("Root");
    auto& e = root.AddComponent<Everything>();
    // Slash, colon and square brackets are part of the path syntax, so as plain characters of a
    // name they must be escaped. "[3]" is the sharpest case, since the whole name has the form of
    // an index.
    for (const char* name : {"a/b", "x:y", "odd]", "[3]", "", "", "back\slash"}) {
        GameObject& child = GameObject::Create(name);
        child.transform().SetParent(&root.transform());
        // Child and reference are added in step, so friend number i always belongs to child number
        // i. The check on the copy relies on this.
        e.friends.emplace_back(child);
    }
    auto text = SceneDocuments::ToJson(root);
    ASSERT_TRUE(text) << text.error().ToString();
    auto loaded = SceneDocuments::LoadDocumentText(*text, "escapes");
    ASSERT_TRUE(loaded) << loaded.error().ToString() << "\n" << *text;
    const GameObject& copy = *loaded->front();
    const auto& friends = copy.GetComponent<Everything>()->friends;
    ASSERT_EQ(friends.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(friends[i].Get(), &copy.transform().GetChild(i)->gameObject()) << i;
    // Two levels of escaping meet here. The path escapes the slash inside the name with one
    // backslash, giving /Root/a\/b, and JSON then doubles that backslash in the text.
    EXPECT_NE(text->find(R"("/Root/a\\/b")"), std::string::npos) << *text;
}

// --- errors: all or nothing ---

struct BadDocument {
    const char* what;
    const char* text;
    const char* pointer;
    const char* message;  // a fragment of the message
};

TEST_F(SceneDocumentsTest, EveryKindOfBadDocumentNamesThePlaceAndCreatesNothing) {
    // Written once for the override cases below. It has a Probe but no Everything and no children,
    // which is what those cases trip over.
    Write("prefabs/Good", R"({"name": "Good", "components": {"Probe": {}}})");
    // Each case has one mistake, so the expected pointer is unambiguous. Some values sit just past
    // a limit: layer 32 where 31 is the highest, 3000000000 where a 32-bit int ends at 2147483647,
    // 1e39 where a float ends near 3.4e38, and enum number 3, which falls between Calm at 0 and
    // Angry at 5. "Probe#1" is out of order because no plain "Probe" comes before it.
    const BadDocument cases[] = {
        {"invalid JSON", R"({"name": "A", )", "", "invalid JSON"},
        {"not an object", R"([1, 2])", "", "expected a document object, got array"},
        {"unknown object key", R"({"nmae": "A"})", "/nmae", "unknown key 'nmae'"},
        {"layer out of range", R"({"layer": 32})", "/layer", "outside 0..31"},
        {"short vector", R"({"transform": {"position": [1, 2]}})", "/transform/position", "got 2 numbers"},
        {"unknown component type", R"({"components": {"Nope": {}}})", "/components/Nope",
         "unknown component type 'Nope'"},
        {"unknown field", R"({"components": {"Everything": {"bogus": 1}}})", "/components/Everything/bogus",
         "unknown field 'bogus' of component 'Everything'"},
        {"wrong type deep in the tree",
         R"({"name": "L", "children": [{}, {}, {}, {"components": {"Everything": {"count": "5"}}}]})",
         "/children/3/components/Everything/count", "expected int, got string"},
        {"float for int", R"({"components": {"Everything": {"count": 1.5}}})", "/components/Everything/count",
         "expected int, got float"},
        {"int out of range", R"({"components": {"Everything": {"count": 3000000000}}})", "/components/Everything/count",
         "int out of range"},
        {"float out of range", R"({"components": {"Everything": {"speed": 1e39}}})", "/components/Everything/speed",
         "out of float range"},
        {"bad list element", R"({"components": {"Everything": {"numbers": [1, "x"]}}})",
         "/components/Everything/numbers/1", "expected int, got string"},
        {"unknown record field", R"({"components": {"Everything": {"stats": {"lvl": 2}}}})",
         "/components/Everything/stats/lvl", "unknown field 'lvl'"},
        {"unknown enum member", R"({"components": {"Everything": {"mood": "Furious"}}})", "/components/Everything/mood",
         "unknown enum member 'Furious' (one of: Calm, Angry, Sleepy)"},
        {"enum number of no member", R"({"components": {"Everything": {"mood": 3}}})", "/components/Everything/mood",
         "no enum member has the value 3"},
        {"bad colour", R"({"components": {"Everything": {"tint": "#12345"}}})", "/components/Everything/tint",
         "expected colour"},
        {"component numbering", R"({"components": {"Probe#1": {}}})", "/components/Probe#1", "out of order"},
        {"transform as a component", R"({"components": {"Transform": {}}})", "/components/Transform",
         "written under \"transform\""},
        {"dangling reference", R"({"name": "A", "components": {"Everything": {"target": "/A/Missing"}}})",
         "/components/Everything/target", "dangling reference '/A/Missing': no object 'Missing' under '/A'"},
        {"reference to another root", R"({"name": "A", "components": {"Everything": {"target": "/B"}}})",
         "/components/Everything/target", "no object 'B' at the root"},
        {"ambiguous reference",
         R"({"name": "A", "components": {"Everything": {"target": "/A/B"}}, "children": [{"name": "B"}, {"name": "B"}]})",
         "/components/Everything/target", "2 objects named 'B'"},
        {"index past the siblings",
         R"({"name": "A", "components": {"Everything": {"friends": ["/A/B[1]"]}}, "children": [{"name": "B"}]})",
         "/components/Everything/friends/0", "only 1 object(s) named 'B'"},
        {"relative reference", R"({"name": "A", "components": {"Everything": {"target": "A"}}})",
         "/components/Everything/target", "bad reference 'A'"},
        {"dangling escape", R"({"name": "A", "components": {"Everything": {"target": "/A\\"}}})",
         "/components/Everything/target", "a backslash at the end escapes nothing"},
        {"component path for an object field", R"({"name": "A", "components": {"Everything": {"target": "/A:Probe"}}})",
         "/components/Everything/target", "holds a GameObject"},
        {"missing component in a reference", R"({"name": "A", "components": {"Everything": {"probe": "/A:Probe"}}})",
         "/components/Everything/probe", "no component 'Probe' on '/A'"},
        {"reference the field can't hold",
         R"({"name": "A", "components": {"Probe": {}, "Everything": {"probe": "/A:Everything"}},
             "children": [{"components": {"Probe": {}}}]})",
         "/components/Everything/probe", "it names a Everything, which this field can't hold"},
        {"missing prefab", R"({"children": [{"prefab": "prefabs/None"}]})", "/children/0/prefab",
         "no prefab document 'prefabs/None'"},
        {"unsafe prefab path", R"({"children": [{"prefab": "../outside"}]})", "/children/0/prefab",
         "bad document path"},
        {"instance with its own components", R"({"children": [{"prefab": "prefabs/Good", "components": {}}]})",
         "/children/0/components", "through \"overrides\""},
        {"override of a component the prefab lacks",
         R"({"children": [{"prefab": "prefabs/Good", "overrides": {"Everything": {"count": 1}}}]})",
         "/children/0/overrides/Everything", "prefab 'prefabs/Good' has no component 'Everything' on 'Good'"},
        {"override of a missing child",
         R"({"children": [{"prefab": "prefabs/Good", "overrides": {"children": {"Lid": {"active": false}}}}]})",
         "/children/0/overrides/children/Lid", "prefab 'prefabs/Good' has no object 'Lid' under 'Good'"},
        {"override of an unknown field",
         R"({"children": [{"prefab": "prefabs/Good", "overrides": {"Probe": {"valeu": 1}}}]})",
         "/children/0/overrides/Probe/valeu", "unknown field 'valeu'"},
    };
    for (const BadDocument& bad : cases) {
        SCOPED_TRACE(bad.what);
        Write("bad", bad.text);
        // Counted afresh for each case. The comparison after the load shows that a refusal leaves
        // no half-built tree, even when the mistake lies deep in the document.
        const std::size_t before = engine.ObjectCount();
        auto loaded = SceneDocuments::LoadDocument("bad");
        // An assertion, not an expectation, because the lines below read the error, which exists
        // only when the load failed. It ends the whole test, so later cases are not run after it.
        ASSERT_FALSE(loaded);
        const LoadError& error = loaded.error();
        EXPECT_EQ(error.document, "bad");
        EXPECT_EQ(error.pointer, bad.pointer);
        EXPECT_NE(error.message.find(bad.message), std::string::npos) << error.ToString();
        EXPECT_EQ(engine.ObjectCount(), before);
        EXPECT_TRUE(gAwakes.empty()) << "no hook of a failed document runs";
        EXPECT_FALSE(SceneDocuments::Validate("bad")) << "validation agrees with loading";
        EXPECT_EQ(engine.ObjectCount(), before);
        // The next case writes different text under the same name "bad", so nothing read under
        // that name may be kept. Validation above runs before this and therefore sees the same
        // text as the load.
        SceneDocuments::ClearCache();
    }
}

TEST_F(SceneDocumentsTest, ErrorTextNamesDocumentAndPointer) {
    Write("levels/Level_0_0", R"({"children": [{}, {}, {}, {"components": {"Everything": {"count": "x"}}}]})");
    auto loaded = SceneDocuments::LoadDocument("levels/Level_0_0");
    ASSERT_FALSE(loaded);
    // Pointer indices count from zero, so /children/3 is the fourth child, the only one with
    // components. The text form is document, pointer and message, joined by a colon and a space.
    EXPECT_EQ(loaded.error().ToString(),
              "levels/Level_0_0: /children/3/components/Everything/count: expected int, got string");
    auto missing = SceneDocuments::LoadDocument("levels/None");
    ASSERT_FALSE(missing);
    // The flag sets a document that isn't there apart from one that exists but can't be used,
    // which a caller could not tell from the failure alone.
    EXPECT_TRUE(missing.error().notFound);
}

// --- prefabs ---

TEST_F(SceneDocumentsTest, PrefabInstancesTakeOverridesAndKeepTheirOwnReferences) {
    Write("prefabs/Lock", R"({"name": "Lock", "components": {"Probe": {"value": 1}}})");
    // The target path starts with the prefab's own name. It must still resolve in the instance
    // that the level renames to Chest_A, and it must find that instance's Lid rather than the one
    // in the other chest.
    Write("prefabs/Chest", R"({
      "name": "Chest", "transform": {"rotation": [0, 90, 0], "scale": [3, 3, 3]},
      "components": {"Everything": {"count": 1, "label": "chest", "stats": {"level": 2, "weight": 3},
                                    "numbers": [1, 2, 3], "target": "/Chest/Lid"}},
      "children": [{"name": "Lid", "children": [{"prefab": "prefabs/Lock"}]}]
    })");
    // The first chest changes its name and position beside "prefab", and everything else through
    // "overrides". Override keys for children are paths below the instance, using the names from
    // the prefab: "Lid/Lock" finds the nested lock even though the same override renames it to
    // Padlock. The second chest is left plain to show what the prefab gives by itself.
    Write("level", R"({
      "name": "Level",
      "children": [
        {"name": "Marker"},
        {"prefab": "prefabs/Chest", "name": "Chest_A", "transform": {"position": [1, 2, 3]},
         "overrides": {
           "Everything": {"count": 7, "stats": {"weight": 9}, "numbers": [5], "friends": ["/Level/Marker"]},
           "children": {"Lid": {"active": false}, "Lid/Lock": {"name": "Padlock", "Probe": {"value": 5}}}}},
        {"prefab": "prefabs/Chest"}
      ]
    })");
    GameObject& level = Load("level");
    ASSERT_EQ(level.transform().childCount(), 3);
    GameObject& marker = level.transform().GetChild(0)->gameObject();
    GameObject& a = level.transform().GetChild(1)->gameObject();
    GameObject& b = level.transform().GetChild(2)->gameObject();

    EXPECT_EQ(a.name(), "Chest_A");
    EXPECT_EQ(b.name(), "Chest");
    EXPECT_TRUE(Near(a.transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(a.transform().localRotation(), engine::Transform::Euler({0, 90, 0})))
        << "a partial transform keeps the prefab's rotation";
    // Only the position was written for this instance, so the scale, like the rotation, comes from
    // the prefab.
    EXPECT_TRUE(Near(a.transform().localScale(), {3, 3, 3}));

    auto* ea = a.GetComponent<Everything>();
    auto* eb = b.GetComponent<Everything>();
    EXPECT_EQ(ea->count, 7);
    EXPECT_EQ(ea->label, "chest");
    EXPECT_EQ(ea->stats.level, 2) << "record overrides merge";
    EXPECT_FLOAT_EQ(ea->stats.weight, 9.f);
    EXPECT_EQ(ea->numbers, (std::vector<int>{5})) << "list overrides replace";
    ASSERT_EQ(ea->friends.size(), 1u);
    EXPECT_EQ(ea->friends[0].Get(), &marker) << "references in overrides are paths of the including document";
    // The other instance still has the prefab's count, so overrides apply to one instance and
    // don't change the prefab they share.
    EXPECT_EQ(eb->count, 1);

    GameObject& lidA = a.transform().GetChild(0)->gameObject();
    GameObject& lidB = b.transform().GetChild(0)->gameObject();
    EXPECT_EQ(ea->target.Get(), &lidA) << "a prefab's references point into its own instance";
    EXPECT_EQ(eb->target.Get(), &lidB);
    EXPECT_FALSE(lidA.activeSelf());
    EXPECT_TRUE(lidB.activeSelf());
    GameObject& lockA = lidA.transform().GetChild(0)->gameObject();
    EXPECT_EQ(lockA.name(), "Padlock");
    EXPECT_EQ(lockA.GetComponent<Probe>()->value, 5) << "overrides reach into nested prefabs";
    // The nested lock of the plain chest keeps the value 1 from its own document, which shows that
    // the override reaching into the first chest stopped there.
    EXPECT_EQ(lidB.transform().GetChild(0)->gameObject().GetComponent<Probe>()->value, 1);
}

TEST_F(SceneDocumentsTest, AnErrorInsideAPrefabNamesThePrefabAndWhereItWasIncluded) {
    Write("prefabs/Broken", R"({"components": {"Probe": {"value": true}}})");
    Write("level", R"({"children": [{}, {"prefab": "prefabs/Broken"}]})");
    const std::size_t before = engine.ObjectCount();
    auto loaded = SceneDocuments::LoadDocument("level");
    ASSERT_FALSE(loaded);
    // The error belongs to the prefab, so its document and pointer come first. The part in
    // brackets leads back to the including document, where /children/1 is the second child.
    EXPECT_EQ(loaded.error().ToString(),
              "prefabs/Broken: /components/Probe/value: expected int, got bool (in prefab included by level: "
              "/children/1)");
    EXPECT_EQ(engine.ObjectCount(), before);
}

TEST_F(SceneDocumentsTest, CyclicPrefabsAreRefused) {
    Write("prefabs/A", R"({"name": "A", "children": [{"prefab": "prefabs/B"}]})");
    Write("prefabs/B", R"({"name": "B", "children": [{"children": [{"prefab": "prefabs/A"}]}]})");
    Write("prefabs/Self", R"({"name": "S", "children": [{"prefab": "prefabs/Self"}]})");
    const std::size_t before = engine.ObjectCount();

    // A includes B, and a grandchild of B includes A again. The error is placed in B, at the
    // include that closes the circle, although A was the document asked for; the chain in the
    // message repeats A at its end.
    auto loaded = SceneDocuments::LoadDocument("prefabs/A");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().document, "prefabs/B");
    EXPECT_EQ(loaded.error().pointer, "/children/0/children/0/prefab");
    EXPECT_NE(loaded.error().message.find("cyclic prefab: prefabs/A -> prefabs/B -> prefabs/A"), std::string::npos)
        << loaded.error().ToString();

    // The shortest circle, a prefab that includes itself, so the chain has the same name twice.
    auto self = SceneDocuments::LoadDocument("prefabs/Self");
    ASSERT_FALSE(self);
    EXPECT_NE(self.error().message.find("cyclic prefab: prefabs/Self -> prefabs/Self"), std::string::npos);
    EXPECT_EQ(engine.ObjectCount(), before);
}

// --- hostile documents ---

using engine::DocumentParser;

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    // Clamping keeps a negative count from turning into a huge size when it is converted to the
    // unsigned type. The loop below then adds nothing and the result is empty.
    out.reserve(piece.size() * static_cast<std::size_t>(std::max(times, 0)));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// `depth` objects, each the only child of the one above; `leaf` is the deepest one.
std::string ObjectChain(int depth, const std::string& leaf = "{}") {
    // The leaf counts as a level: depth 3 writes two wrapping objects around `leaf`, and depth 1
    // is `leaf` alone.
    return Repeat(R"({"children": [)", depth - 1) + leaf + Repeat("]}", depth - 1);
}

// Like BadDocument, but with strings built at run time, and with cases that must load. For those
// `pointer` is not looked at.
struct DeepDocument {
    std::string what;
    std::string text;
    std::string pointer;  // of the error
    const char* message;  // a fragment of the error; nullptr: the document loads
};

TEST_F(SceneDocumentsTest, NestingIsBoundedWhateverNests) {
    // There are two separate bounds, one on raw JSON nesting and one on scene objects. A child
    // costs two JSON levels, its object and the list around it, so a chain of 201 objects is 401
    // levels of JSON. The JSON bound has to leave room for that, or the object cases would fail
    // with the wrong message.
    constexpr int kJson = DocumentParser::MaxJsonDepth;
    constexpr int kObjects = DocumentParser::MaxObjectDepth;
    // a prefab as tall as a document may be, less 50 levels
    Write("prefabs/Tall", ObjectChain(kObjects - 50));
    const std::string intoTall = R"({"prefab": "prefabs/Tall"})";
    // Bounds are tried on both sides. Text exactly at the JSON bound gets past the nesting check
    // and fails for its content instead. The 300000 brackets are never closed, so the refusal must
    // come before the end of the text is reached. For the prefab, the instance is itself the top
    // of the tall chain: a depth of 51 puts 50 objects above its 150, which makes 200 and loads,
    // while 52 makes 201 and is refused at the "prefab" key.
    const DeepDocument cases[] = {
        {"arrays over the JSON bound", Repeat("[", kJson + 1) + Repeat("]", kJson + 1), "", "nested too deep"},
        {"objects over the JSON bound", Repeat(R"({"a":)", kJson + 1) + "1" + Repeat("}", kJson + 1), "",
         "nested too deep"},
        {"arrays far over the JSON bound", Repeat("[", 300000), "", "nested too deep"},
        {"field value over the JSON bound",
         R"({"components": {"Everything": {"numbers": )" + Repeat("[", kJson) + Repeat("]", kJson) + "}}}", "",
         "nested too deep"},
        {"arrays at the JSON bound", Repeat("[", kJson) + Repeat("]", kJson), "", "expected a document object"},
        {"objects at the JSON bound", Repeat(R"({"a":)", kJson) + "1" + Repeat("}", kJson), "/a", "unknown key 'a'"},
        {"objects one level over the object bound", ObjectChain(kObjects + 1), Repeat("/children/0", kObjects),
         "objects nested more than 200 deep"},
        {"objects at the object bound", ObjectChain(kObjects), "", nullptr},
        {"a prefab taking objects over the object bound", ObjectChain(52, intoTall),
         Repeat("/children/0", 51) + "/prefab", "objects nested more than 200 deep through prefab 'prefabs/Tall'"},
        {"a prefab taking objects to the object bound", ObjectChain(51, intoTall), "", nullptr},
    };
    for (const DeepDocument& c : cases) {
        SCOPED_TRACE(c.what);
        Write("deep", c.text);
        const std::size_t before = engine.ObjectCount();
        auto loaded = SceneDocuments::LoadDocument("deep");
        if (!c.message) {
            ASSERT_TRUE(loaded) << loaded.error().ToString();
            // Both loading cases end with the same total: one is a plain chain of 200 objects, the
            // other has 50 in the document and 150 from the prefab.
            EXPECT_EQ(engine.ObjectCount(), before + kObjects);
            DestroyImmediate(**loaded);
        } else {
            ASSERT_FALSE(loaded);
            EXPECT_EQ(loaded.error().document, "deep");
            EXPECT_EQ(loaded.error().pointer, c.pointer);
            EXPECT_NE(loaded.error().message.find(c.message), std::string::npos) << loaded.error().ToString();
            EXPECT_EQ(engine.ObjectCount(), before);
        }
        // Validation has to give the same verdict as loading on both sides of each bound.
        EXPECT_EQ(SceneDocuments::Validate("deep").ok(), !c.message);
        SceneDocuments::ClearCache();
    }
}

TEST_F(SceneDocumentsTest, WritingRefusesObjectsNestedDeeperThanALoadTakes) {
    GameObject& root = GameObject::Create("Root");
    GameObject* deepest = &root;
    // The root is level 1, so counting starts at 2 and the last child sits exactly at the bound.
    for (int depth = 2; depth <= DocumentParser::MaxObjectDepth; ++depth) {
        GameObject& child = GameObject::Create("Child");
        child.transform().SetParent(&deepest->transform());
        deepest = &child;
    }
    auto text = SceneDocuments::ToJson(root);
    ASSERT_TRUE(text) << text.error().ToString();
    // Loading the text back shows that writer and loader agree on the bound: the deepest tree that
    // can be written can also be read.
    auto again = SceneDocuments::LoadDocumentText(*text, "written");
    ASSERT_TRUE(again) << again.error().ToString();

    // One more object below the deepest makes 201 levels, and the writer must refuse what the
    // loader would not take.
    GameObject::Create("OneTooMany").transform().SetParent(&deepest->transform());
    auto tooDeep = SceneDocuments::ToJson(root);
    ASSERT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.error().message.find("nested more than 200 deep"), std::string::npos)
        << tooDeep.error().ToString();
}

// "prefabs/P01", "prefabs/P02", ...
std::string ChainPrefab(int i) {
    return std::string("prefabs/P") + (i < 10 ? "0" : "") + std::to_string(i);
}

// "<head> -> prefabs/P<from> -> ... -> prefabs/P<to>"
std::string ChainText(const std::string& head, int from, int to) {
    std::string chain = head;
    for (int i = from; i <= to; ++i) chain += " -> " + ChainPrefab(i);
    return chain;
}

TEST_F(SceneDocumentsTest, PrefabChainsAreBoundedAndTheRefusalNamesTheChain) {
    constexpr int kLimit = DocumentParser::MaxPrefabDepth;
    // P01 includes P02, ... P33 is a leaf
    for (int i = 1; i <= kLimit + 1; ++i) {
        // The last prefab is a leaf; each of the others includes the next. The folded string puts
        // the name of the following prefab into the raw text.
        Write(ChainPrefab(i), i == kLimit + 1
                                  ? R"({"name": "Leaf"})"
                                  : R"({"name": "P", "children": [{"prefab": ")" + ChainPrefab(i + 1) + "\"}]}");
    }
    // Counted from a level, P02 to P33 are 32 nested prefabs, which is the limit, and P01 to P33
    // are 33, one too many. Loaded by itself, P01 is the document and not a nested prefab, so only
    // 32 remain below it.
    Write("levels/AtLimit", R"({"name": "L", "children": [{"prefab": "prefabs/P02"}]})");
    Write("levels/OverLimit", R"({"name": "L", "children": [{"prefab": "prefabs/P01"}]})");
    const std::string chain = ChainText("levels/OverLimit", 1, kLimit + 1);

    // read afresh, the chain is refused while it is being read...
    auto cold = SceneDocuments::Validate("levels/OverLimit");
    ASSERT_FALSE(cold);
    EXPECT_NE(cold.error().message.find("prefabs nested more than 32 deep: " + chain), std::string::npos)
        << cold.error().ToString();

    const std::size_t before = engine.ObjectCount();
    // The cache is deliberately not cleared between these loads. Clearing it would send the last
    // load down the same path as the first and leave the second way of refusing the chain
    // untested.
    auto atLimit = SceneDocuments::LoadDocument("levels/AtLimit");
    ASSERT_TRUE(atLimit) << atLimit.error().ToString();
    // The level gives one object and each of the 32 nested prefabs one more.
    EXPECT_EQ(engine.ObjectCount(), before + 1 + kLimit);

    // ...and from prefabs already read for another document, when they are put together
    auto warm = SceneDocuments::LoadDocument("levels/OverLimit");
    ASSERT_FALSE(warm);
    EXPECT_NE(warm.error().message.find("prefabs nested more than 32 deep: " + chain), std::string::npos)
        << warm.error().ToString();
    EXPECT_EQ(engine.ObjectCount(), before + 1 + kLimit);

    // the head of the chain is a fine document by itself
    EXPECT_TRUE(SceneDocuments::Validate("prefabs/P01"));
}

TEST_F(SceneDocumentsTest, APrefabFanOutIsRefusedByTheObjectLimitWithTheChain) {
    // "a" holds two "b", each "b" two "c", ...: 2^26 - 1 objects in 26 small files
    for (char c = 'a'; c <= 'z'; ++c) {
        const std::string name(1, c);
        const std::string next(1, static_cast<char>(c + 1));
        // The chain is 26 prefabs deep, below the limit of 32, so the depth check can't be what
        // refuses it. Only a limit on the total number of objects stops the doubling at each
        // level.
        Write("prefabs/" + name, c == 'z' ? R"({"name": "z"})"
                                          : R"({"name": "n", "children": [{"prefab": "prefabs/)" + next +
                                                R"("}, {"prefab": "prefabs/)" + next + R"("}]})");
    }
    Write("levels/Bomb", R"({"name": "L", "children": [{"prefab": "prefabs/a"}]})");
    const std::size_t before = engine.ObjectCount();
    // The same tree is reached through a level and by loading the top prefab directly; in both
    // cases the error has to name the document that was asked for.
    for (const char* document : {"levels/Bomb", "prefabs/a"}) {
        SCOPED_TRACE(document);
        auto loaded = SceneDocuments::LoadDocument(document);
        ASSERT_FALSE(loaded);
        const std::string text = loaded.error().ToString();
        EXPECT_NE(text.find("more than 200000 objects"), std::string::npos) << text;
        EXPECT_NE(text.find("prefabs/a -> prefabs/b -> prefabs/c"), std::string::npos) << text;
        EXPECT_NE(text.find(document), std::string::npos) << text;
        EXPECT_EQ(engine.ObjectCount(), before);
    }
}

// Something under a document's name that is no regular file.
struct NotADocument {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* message;  // a fragment
    bool needsUser;       // root reads anyway, so the case is left out when running as root
};

// Opening a FIFO for reading normally waits for a writer, so a loader that opened it before
// looking at its kind could hang here. The link points to its own file name, so resolving it never
// arrives anywhere.
const NotADocument kNotDocuments[] = {
    {"folder", [](const fs::path& file) { fs::create_directories(file); }, "is a folder, not a regular file", false},
    {"fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is a FIFO, not a regular file",
     false},
    {"looping", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }, "can't be read", false},
    {"locked",
     [](const fs::path& file) {
         // The file has to be written before its permissions are taken away. The temporary stream
         // is closed at the end of this statement.
         std::ofstream(file) << R"({"name": "L"})";
         fs::permissions(file, fs::perms::none);
     },
     "can't be read: Permission denied", true},
};

TEST_F(SceneDocumentsTest, ADocumentThatIsNoRegularFileIsReportedAsSuch) {
    const bool root = ::geteuid() == 0;
    // Neither a FIFO nor a link creates its parent folder, so it has to exist before the cases
    // run.
    fs::create_directories(temp.Path() / "levels");
    std::vector<std::string> expected;
    for (const NotADocument& c : kNotDocuments) {
        if (c.needsUser && root) continue;
        SCOPED_TRACE(c.what);
        const std::string level = std::string("levels/") + c.what;
        c.make(temp.Path() / (level + ".json"));
        // A scene that includes the broken entry, to check that the reason also survives when the
        // entry is reached as a prefab.
        Write(std::string("scenes/") + c.what, R"({"objects": [{"prefab": ")" + level + "\"}]}");

        auto loaded = SceneDocuments::LoadDocument(level);
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().document, level);
        // Something does exist under the name, so this must not be mistaken for a missing
        // document.
        EXPECT_FALSE(loaded.error().notFound);
        EXPECT_NE(loaded.error().message.find(level + ".json " + c.message), std::string::npos)
            << loaded.error().ToString();
        auto including = SceneDocuments::LoadDocument(std::string("scenes/") + c.what);
        ASSERT_FALSE(including);
        EXPECT_NE(including.error().message.find(c.message), std::string::npos) << including.error().ToString();
        EXPECT_NE(including.error().message.find(std::string("included by scenes/") + c.what), std::string::npos);

        expected.push_back(level);
        expected.push_back(std::string("scenes/") + c.what);
    }
    // each document is reported once, the broken one and the one including it; an error inside
    // a prefab names the including document last
    std::vector<std::string> reported;
    for (const LoadError& error : SceneDocuments::ValidateAll(temp.Path())) {
        const std::string lead = "included by ";
        // The last "included by " names the outermost document. Its name runs from the end of that
        // phrase to the next colon: "included by scenes/fifo: /objects/0" gives "scenes/fifo". A
        // message without the phrase is about the document itself.
        const std::size_t by = error.message.rfind(lead);
        reported.push_back(
            by == std::string::npos
                ? error.document
                : error.message.substr(by + lead.size(), error.message.find(':', by) - by - lead.size()));
    }
    // Both lists are sorted so that the comparison doesn't depend on the order in which the folder
    // is walked.
    std::sort(expected.begin(), expected.end());
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, expected);
}

// --- lifecycle ---

TEST_F(SceneDocumentsTest, AwakeRunsInTreeOrderAfterEveryObjectAndReferenceExists) {
    // The root wakes first but refers to the child created last. If objects woke while the tree
    // was still being built, its Probe could not see Late or the value 42.
    Write("order", R"({
      "name": "Root", "components": {"Probe": {"peer": "/Root/Late:Probe"}},
      "children": [
        {"name": "Early", "components": {"Probe": {"peer": "/Root:Probe", "value": 1}}},
        {"name": "Sleeping", "active": false, "components": {"Probe": {}}},
        {"name": "Late", "components": {"Probe": {"value": 42}}}
      ]
    })");
    GameObject& root = Load("order");
    // A parent comes before its children, and siblings follow the order of the document. Sleeping
    // is left out because it is inactive.
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"Root", "Early", "Late"}));
    auto* rootProbe = root.GetComponent<Probe>();
    EXPECT_EQ(rootProbe->peerValueInAwake, 42) << "the peer's fields were set before the first Awake";
    EXPECT_TRUE(rootProbe->lateExistedInAwake);

    root.transform().Find("Sleeping")->gameObject().SetActive(true);
    EXPECT_EQ(gAwakes.back(), "Sleeping") << "an inactive object wakes when activated";
}

// --- templates and scenes ---

TEST_F(SceneDocumentsTest, TemplatesInstantiateUnderAParentAndReportWhatIsMissing) {
    Write("prefabs/Gem", R"({"name": "Gem", "transform": {"position": [0, 1, 0]}, "components": {"Probe": {}}})");
    Write("prefabs/Broken", R"({"name": 5})");
    Write("scenes/Two", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    engine::LogCapture log;

    EXPECT_TRUE(SceneDocuments::TemplateExists("prefabs/Gem"));
    EXPECT_FALSE(SceneDocuments::TemplateExists("prefabs/Nothing"));
    // This has to be checked before the broken template is asked for, since that one does log an
    // error.
    EXPECT_TRUE(log.Errors().empty()) << "a missing template is no error";
    EXPECT_FALSE(SceneDocuments::TemplateExists("prefabs/Broken"));
    EXPECT_TRUE(log.Contains("prefabs/Broken: /name: expected string, got int"));
    EXPECT_FALSE(SceneDocuments::TemplateExists("scenes/Two")) << "a template has one root";

    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    const std::size_t before = engine.ObjectCount();
    GameObject* gem = SceneDocuments::InstantiateTemplate("prefabs/Gem", &parent.transform());
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->name(), "Gem");
    EXPECT_EQ(gem->transform().parent(), &parent.transform());
    // The parent sits at x = 10 with no rotation or scale, so the gem's own offset of (0, 1, 0)
    // gives the world position (10, 1, 0).
    EXPECT_TRUE(Near(gem->transform().position(), {10, 1, 0}));
    // One entry only: asking earlier whether the same template exists ran no Awake.
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"Gem"}));
    GameObject* second = SceneDocuments::InstantiateTemplate("prefabs/Gem");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, gem);
    EXPECT_EQ(engine.ObjectCount(), before + 2);
    EXPECT_EQ(SceneDocuments::InstantiateTemplate("prefabs/Nothing"), nullptr);
    EXPECT_EQ(engine.ObjectCount(), before + 2);
}

TEST_F(SceneDocumentsTest, ScenesByNameComeFromTheScenesFolder) {
    // A scene document has a list of roots rather than a single one, and a reference may start at
    // any of them, as "/Hud:Probe" does from Manager.
    Write("scenes/GameScene", R"({"objects": [{"name": "Manager", "components": {"Probe": {"peer": "/Hud:Probe"}}},
                                              {"name": "Hud", "components": {"Probe": {"value": 8}}}]})");
    Write("scenes/BrokenScene", R"({"objects": [{"components": {"Missing": {}}}]})");
    // Connects scene names to documents, so it must come before the first LoadScene: "GameScene"
    // is then found as scenes/GameScene.
    SceneDocuments::InstallSceneSource(engine);

    engine.LoadScene("GameScene");
    engine.Tick(0.016f);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    GameObject* manager = GameObject::Find("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->transform().parent(), nullptr) << "each scene object is a root of the scene";
    EXPECT_EQ(manager->GetComponent<Probe>()->peerValueInAwake, 8);

    // Capturing starts after the good scene has loaded, so the expected line can only come from
    // the broken one.
    engine::LogCapture log;
    engine.LoadScene("BrokenScene");
    engine.Tick(0.016f);
    EXPECT_TRUE(log.Contains("scenes/BrokenScene: /objects/0/components/Missing: unknown component type 'Missing'"));
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene") << "a broken scene is refused before the current one goes";
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
}

// --- validation ---

TEST_F(SceneDocumentsTest, ValidateAllChecksEveryDocumentOfAFolderWithoutLeavingObjects) {
    Write("prefabs/Gem", R"({"name": "Gem", "components": {"Probe": {}}})");
    Write("levels/Level_0_0", R"({"name": "L", "children": [{"prefab": "prefabs/Gem"}]})");
    Write("levels/Level_0_1", R"({"name": "L", "components": {"Everything": {"probe": "/L:Everything"}}})");
    Write("scenes/Menu", R"({"objects": [{"prefab": "prefabs/Gone"}]})");
    std::ofstream(temp.Path() / "names.txt") << "not a document";
    Write("sounds/clips", R"({"click": "sfx_click.wav"})");  // JSON data outside the document folders
    const std::size_t before = engine.ObjectCount();

    std::size_t count = 0;
    const auto errors = SceneDocuments::ValidateAll(temp.Path(), &count);
    // The four are the gem, the two levels and the menu. The text file and the JSON file under
    // sounds are not counted as documents.
    EXPECT_EQ(count, 4u);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].document, "levels/Level_0_1") << "a reference that fits no field is found too";
    // The good level that includes the gem gives no error, and the levels folder is reported
    // before scenes.
    EXPECT_EQ(errors[1].ToString(), "scenes/Menu: /objects/0/prefab: no prefab document 'prefabs/Gone'");
    EXPECT_EQ(engine.ObjectCount(), before);
    // Validation finds errors in references, yet no Awake may run while it does so.
    EXPECT_TRUE(gAwakes.empty());
}

// A plain test without the fixture, because the fixture holds an engine. The document is therefore
// written by hand, and the folder is passed straight to ValidateAll.
TEST(SceneDocumentsWithoutEngine, ValidateMakesItsOwnEngine) {
    zorv::test::TempDir temp;
    fs::create_directories(temp.Path() / "prefabs");
    std::ofstream(temp.Path() / "prefabs/a.json") << R"({"components": {"Probe": {"value": 1}}})";
    // If an engine were still current, validation could use it and the test would prove nothing,
    // so it stops here.
    ASSERT_FALSE(engine::Engine::HasCurrent());
    std::size_t count = 0;
    EXPECT_TRUE(SceneDocuments::ValidateAll(temp.Path(), &count).empty());
    EXPECT_EQ(count, 1u);
    // The engine made for validation must be gone again, or it would remain current for whatever
    // runs next.
    EXPECT_FALSE(engine::Engine::HasCurrent());
    // A folder that doesn't exist counts as one error, so a mistyped path can't pass as a folder
    // without faults.
    EXPECT_EQ(SceneDocuments::ValidateAll(temp.Path() / "none").size(), 1u);
}

}  // namespace
