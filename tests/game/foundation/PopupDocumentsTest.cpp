/*
 * Checks popups, the confirm dialog and tabs that come from JSON scene documents instead of being
 * put together in code. One test loads the JSON example out of docs/popups.md and plays it through
 * by tapping its buttons, another compares the class printed there with the real header, and the
 * last loads an inline document and reads the fields back from the components. The first two read
 * repository files while they run, so changing the docs or the header alone can make them fail.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "PopupHello.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIActions.h"
#include "engine/ui/UIEventSystem.h"
#include "game/foundation/PopupConfirm.h"
#include "game/foundation/QK_ButtonEvents.h"
#include "game/foundation/QK_ButtonNoEvents.h"
#include "game/foundation/TabButton.h"
#include "game/foundation/TabManager.h"
#include "tests/engine/ui/UITestScene.h"

// Makes the component known by name, along with the two references a document fills in. It stands
// outside the unnamed namespace because PopupHello is a global class.
REGISTER_COMPONENT(PopupHello, PopupBase, TxtMessage);
// Lets a button in a document name OnClickOpen as its click action.
REGISTER_UI_ACTION(PopupHello, OnClickOpen);

namespace {

constexpr float kFrame = 0.01f;

// `path` is relative to the parent of the content directory. A file that cannot be opened gives an
// empty string, which the callers notice as a missing block or class.
std::string ReadRepositoryFile(const std::string& path) {
    std::ifstream in(std::string(ZORV_CONTENT_DIR) + "/../" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first fenced block of `language` in a markdown text.
std::string Fenced(const std::string& markdown, const std::string& language) {
    // The language must be followed directly by a line break, so a fence with anything more on its
    // line is passed over. No match gives an empty string; a block without a closing fence runs to
    // the end of the text, as substr cuts the oversized length.
    const std::string open = "```" + language + "\n";
    const std::size_t start = markdown.find(open);
    if (start == std::string::npos) return {};
    const std::size_t body = start + open.size();
    return markdown.substr(body, markdown.find("```", body) - body);
}

class PopupDocumentsTest : public ::testing::Test {
protected:
    PopupDocumentsTest() { engine.SetRethrowExceptions(true); }
    // Adding a half before the cast rounds to the nearest frame, so 0.35 s gives 35 frames even if
    // the quotient falls slightly short.
    void RunFor(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    uitest::ScreenSizeGuard screen;
    engine::Engine engine;
};

TEST_F(PopupDocumentsTest, TheExampleOfTheDocsOpensAndClosesItsPopupFromItsButtons) {
    const std::string doc = ReadRepositoryFile("docs/popups.md");
    const std::string json = Fenced(doc, "json");
    ASSERT_FALSE(json.empty()) << "docs/popups.md has no json block";
    auto roots = engine::SceneDocuments::LoadDocumentText(json, "docs/popups.md");
    ASSERT_TRUE(roots) << roots.error().ToString();
    engine.RunFrames(1, kFrame);

    PopupHello& hello = PopupHello::Instance();
    // Fatal, since the next line dereferences the reference.
    ASSERT_TRUE(hello.PopupBase);
    Pellan::PopupBase& window = *hello.PopupBase;
    EXPECT_EQ(window.TweenType, Pellan::PopupTweenType::Scale);
    EXPECT_EQ(window.CurveShow, engine::Ease::OutBack);
    EXPECT_EQ(window.CurveHide, engine::Ease::InQuad);
    EXPECT_EQ(window.Stats.From, glm::vec3(0.5f, 0.5f, 1.f));
    engine::GameObject& panel = window.PanelMain->gameObject();
    engine::GameObject& backdrop = window.Fade->gameObject();
    EXPECT_FALSE(panel.activeSelf());

    engine::UIEventSystem& events = engine::UIEventSystem::Current();
    // The example's first root object must have a child of this name, as the test reaches the
    // button through it.
    engine::GameObject& open = roots.value()[0]->transform().Find("ButtonHello")->gameObject();
    ASSERT_TRUE(events.Tap(open));
    EXPECT_TRUE(window.IsShow);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(hello.TxtMessage->text, "Hello");
    EXPECT_EQ(open.transform().localScale(), glm::vec3(0.9f));  // its press feedback
    // The OutBack ease overshoots its target on the way, so the scale is compared only once the
    // show has ended. The button's own press feedback must have worn off by then too.
    RunFor(0.35f);
    EXPECT_EQ(panel.transform().localScale(), glm::vec3(1.f));
    EXPECT_FLOAT_EQ(backdrop.GetComponent<engine::Image>()->alpha(), 0.8f);
    EXPECT_EQ(open.transform().localScale(), glm::vec3(1.f));

    engine::GameObject& close = panel.transform().Find("ButtonClose")->gameObject();
    ASSERT_TRUE(events.Tap(close));
    EXPECT_FALSE(window.IsShow);
    // A Scale popup drops its panel after one Time and its backdrop after two. With a Time of 0.3
    // s that is at 0.3 s and 0.6 s, and the checks fall at 0.35 s and 0.65 s.
    RunFor(0.35f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(backdrop.activeSelf());
    RunFor(0.3f);
    EXPECT_FALSE(backdrop.activeSelf());
}

TEST_F(PopupDocumentsTest, TheDocsShowTheExamplePopupAsItIsWritten) {
    const std::string doc = Fenced(ReadRepositoryFile("docs/popups.md"), "cpp");
    const std::string header = ReadRepositoryFile("tests/game/foundation/PopupHello.h");
    const std::size_t begin = header.find("class PopupHello");
    // The class text runs from its first line to the first "};" after it, so a nested type or an
    // initialiser ending that way inside the class would cut the comparison short.
    const std::size_t end = header.find("};", begin);
    // Stops here if the class is not found, because substr would throw on such a start.
    ASSERT_NE(begin, std::string::npos);
    // The match is exact to the character, comments and indentation included, and only the first
    // cpp block of the docs is searched.
    EXPECT_NE(doc.find(header.substr(begin, end + 2 - begin)), std::string::npos)
        << "the class in docs/popups.md differs from PopupHello.h";
}

// Scene documents create every piece of this kind with the fields they write.
TEST_F(PopupDocumentsTest, ButtonsTabsAndTheDialogLoadWithTheirFields) {
    // References are written as object paths from the root, also where the field holds a
    // component: "/Confirm" stands for the PopupBase on that object. Two labels are shared to keep
    // the document small, Title with the Yes text and Message with the No text.
    const char* json = R"({"objects": [
      {"name": "Confirm",
       "components": {
         "PopupBase": {"PanelMain": "/Confirm/Panel", "TweenType": "Fade", "FadeValue": 0.5, "Time": 0.2,
                       "CurveShow": "Linear", "CurveHide": "OutBounce", "Animator": null, "Fade": null},
         "PopupConfirm": {"PopupBase": "/Confirm", "TxtMessage": "/Confirm/Panel/Message",
                          "TxtTitle": "/Confirm/Panel/Title", "TxtNo": "/Confirm/Panel/Message",
                          "TxtYes": "/Confirm/Panel/Title", "ButtonYes": "/Confirm/Panel/Yes",
                          "ButtonNo": "/Confirm/Panel/No"}},
       "children": [{"name": "Panel", "active": false, "children": [
         {"name": "Message", "components": {"engine::Text": {}}},
         {"name": "Title", "components": {"engine::Text": {}}},
         {"name": "Yes", "components": {"QK_ButtonEvents": {"Scale": [0.8, 0.8, 1], "NoSound": true}}},
         {"name": "No", "components": {"QK_ButtonNoEvents": {"Scale": [0.7, 0.7, 1], "NoSound": true}}}]}]},
      {"name": "Shop",
       "components": {"TabManager": {"ContentList": ["/Shop/Skins", "/Shop/Boxes"],
                                     "TabButtonList": ["/Shop/TabSkins", "/Shop/TabBoxes"]}},
       "children": [
         {"name": "Skins"}, {"name": "Boxes"},
         {"name": "TabSkins", "components": {"engine::Image": {}, "TabButton": {
            "TabImage": "/Shop/TabSkins", "TabActiveSprite": {"atlas": "ui", "name": "tab_on"},
            "TabDeActiveSprite": {"atlas": "ui", "name": "tab_off"}, "TabContent": "/Shop/Skins"}}},
         {"name": "TabBoxes", "components": {"engine::Image": {}, "TabButton": {
            "TabImage": "/Shop/TabBoxes", "TabActiveSprite": {"atlas": "ui", "name": "tab_on"},
            "TabDeActiveSprite": {"atlas": "ui", "name": "tab_off"}, "TabContent": "/Shop/Boxes"}}}]}
    ]})";
    auto roots = engine::SceneDocuments::LoadDocumentText(json, "popups-and-tabs");
    ASSERT_TRUE(roots) << roots.error().ToString();
    engine.RunFrames(1, kFrame);

    Pellan::PopupConfirm& confirm = Pellan::PopupConfirm::Instance();
    ASSERT_TRUE(confirm.PopupBase);
    EXPECT_EQ(confirm.PopupBase->TweenType, Pellan::PopupTweenType::Fade);
    EXPECT_EQ(confirm.PopupBase->CurveHide, engine::Ease::OutBounce);
    EXPECT_FLOAT_EQ(confirm.PopupBase->Time, 0.2f);
    confirm.Show("Title", "Message", nullptr, nullptr);
    // It also shows the order inside Show: the title is written first and the button label after
    // it, or "Title" would be left here.
    EXPECT_EQ(confirm.TxtTitle->text, "Yes");  // the title label doubles as the Yes label here
    EXPECT_TRUE(confirm.ButtonNo->activeSelf());
    EXPECT_EQ(confirm.ButtonYes->GetComponent<Pellan::QK_ButtonEvents>()->Scale, glm::vec3(0.8f, 0.8f, 1.f));
    EXPECT_TRUE(confirm.ButtonNo->GetComponent<Pellan::QK_ButtonNoEvents>()->NoSound);

    // Roots come in the order of the document, so the second one is "Shop".
    Pellan::TabManager& shop = *roots.value()[1]->GetComponent<Pellan::TabManager>();
    ASSERT_EQ(shop.TabButtonList.size(), 2u);
    // No tab has been tapped, so this is the state the manager sets up by itself: the first tab's
    // content and sprite are on, the second's are off.
    EXPECT_TRUE(shop.ContentList[0]->activeSelf());
    EXPECT_FALSE(shop.ContentList[1]->activeSelf());
    EXPECT_EQ(shop.TabButtonList[0]->TabImage->sprite.name, "tab_on");
    EXPECT_EQ(shop.TabButtonList[1]->TabImage->sprite.name, "tab_off");
}

}  // namespace
