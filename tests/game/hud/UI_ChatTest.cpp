/*
 * Checks the chat panel of the HUD and the speech bubbles above the player and the bots. The
 * player's phrases come from UI_Chat's buttons, while each bot bubble picks one from the same list
 * after a random wait. Timing is counted in frames of 1/60 s, so the frame numbers in the tests
 * stand for exact moments. Bubbles are built after the HUD is loaded, and a frame is run before
 * their behaviour is checked.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/hud/UI_Chat.h"
#include "game/hud/UI_ChatBubble.h"
#include "game/play/P_Controller.h"

namespace {

using GameEnum::ChatBubbleType;
using hudtest::HudTest;

// The HUD's chat (phrases "Hi!", "Good luck!", "Let's go!", "Catch me!") and bubbles built as the
// scene builds them: the bubble's panel hidden, its label on the panel.
struct ChatTest : HudTest {
    engine::Ref<engine::Transform> camera;

    static UI_ChatBubble& MakeBubble(const std::string& name, ChatBubbleType type, bool active = true) {
        // Lives until the return, so the object, its type, its panel and its label are all set up
        // within one batch.
        engine::LifecycleBatch batch;
        auto& go = engine::GameObject::Create(name);
        go.SetActive(active);
        auto& bubble = go.AddComponent<UI_ChatBubble>();
        bubble.Type = type;
        auto& panel = engine::GameObject::Create("Panel");
        panel.transform().SetParent(&go.transform(), false);
        panel.SetActive(false);
        bubble.Panel = &panel;
        bubble.TxtChat = &panel.AddComponent<engine::Text>();
        return bubble;
    }
    // The player with its bubble and camera.
    UI_ChatBubble& MakePlayer() {
        auto& cam = engine::GameObject::Create("Camera");
        cam.transform().SetEulerAngles({25.f, -40.f, 0.f});
        // Kept in the fixture so that a test can turn the camera later and compare the bubbles
        // with it.
        camera.Reset(&cam.transform());
        UI_ChatBubble& bubble = MakeBubble("PlayerBubble", ChatBubbleType::Player);
        auto& player = engine::GameObject::Create("Player").AddComponent<P_Controller>();
        player.CameraPlayer = camera;
        player.ChatBubble = &bubble;
        return bubble;
    }
    static bool Says(const UI_ChatBubble& bubble, const std::string& text) {
        // Both parts matter: a hidden bubble may still hold the text of its last phrase.
        return bubble.Panel->activeSelf() && bubble.TxtChat->text == text;
    }
    static bool Showing(const UI_ChatBubble& bubble) { return bubble.Panel->activeSelf(); }
};

TEST_F(ChatTest, TheChatButtonOpensThePanelAndTheCountdownsStartClosesIt) {
    // No player is made in this test, so the click on a phrase also has to cope with there being
    // no bubble to speak through.
    Load();
    UI_Chat& chat = UI_Chat::Instance();
    EXPECT_FALSE(Shown("ChatPanel"));
    chat.Show();
    EXPECT_TRUE(Shown("ChatPanel"));
    chat.OnClickChat1();  // a phrase said leaves the panel open
    EXPECT_TRUE(Shown("ChatPanel"));
    chat.Hide();
    EXPECT_FALSE(Shown("ChatPanel"));
}

TEST_F(ChatTest, ThePlayersThreeButtonsSayTheFirstThreePhrasesForTwoSeconds) {
    Load();
    UI_ChatBubble& bubble = MakePlayer();
    Frames(1);
    UI_Chat& chat = UI_Chat::Instance();
    struct Case {
        void (UI_Chat::*click)();
        const char* phrase;
    };
    for (const Case& c : {Case{&UI_Chat::OnClickChat1, "Hi!"}, Case{&UI_Chat::OnClickChat2, "Good luck!"},
                          Case{&UI_Chat::OnClickChat3, "Let's go!"}}) {
        SCOPED_TRACE(c.phrase);
        (chat.*c.click)();
        EXPECT_TRUE(Says(bubble, c.phrase));
        // it pops up from nothing to its size in 0.3 s
        EXPECT_EQ(bubble.Panel->transform().localScale(), glm::vec3(0.f));
        // 9 frames are 0.15 s, half of the growth. The bounds are wide because growth need not be
        // linear.
        Frames(9);
        const float half = bubble.Panel->transform().localScale().x;
        EXPECT_GT(half, 0.2f);
        EXPECT_LT(half, 1.f);
        // 19 frames in all, about 0.32 s, so the growth is over.
        Frames(10);
        EXPECT_EQ(bubble.Panel->transform().localScale(), glm::vec3(1.f));
        Frames(98);  // 1.95 s in all
        EXPECT_TRUE(Says(bubble, c.phrase));
        // 121 frames in all, just over 2 s, so the bubble is gone.
        Frames(4);
        EXPECT_FALSE(Showing(bubble));
    }
}

TEST_F(ChatTest, ASecondPhraseReplacesTheFirstAndStaysTwoSecondsFromThen) {
    Load();
    UI_ChatBubble& bubble = MakePlayer();
    Frames(1);
    UI_Chat::Instance().OnClickChat1();
    Seconds(1);
    UI_Chat::Instance().OnClickChat2();
    EXPECT_TRUE(Says(bubble, "Good luck!"));
    EXPECT_EQ(bubble.Panel->transform().localScale(), glm::vec3(0.f)) << "pops again";
    // The first phrase would have ended at 2 s. If its hiding were still pending, it would close
    // the bubble in the middle of the second phrase.
    Frames(114);  // 2.9 s after the first tap, 1.9 s after the second
    EXPECT_TRUE(Says(bubble, "Good luck!"));
    // 122 frames after the second tap, about 2.03 s.
    Frames(8);
    EXPECT_FALSE(Showing(bubble));
}

TEST_F(ChatTest, EachBotSaysOnePhraseOfTheListTwoToEightSecondsAfterItsFirstFrame) {
    Load();
    UI_ChatBubble& player = MakePlayer();
    std::vector<UI_ChatBubble*> bots;
    for (int i = 0; i < 12; ++i) bots.push_back(&MakeBubble("Bot_" + std::to_string(i), ChatBubbleType::Bot));
    UI_ChatBubble& asleep = MakeBubble("Bot_Inactive", ChatBubbleType::Bot, false);

    std::map<UI_ChatBubble*, std::vector<int>> spokeAt;  // frames at which a phrase came up
    std::map<UI_ChatBubble*, std::string> said;
    std::map<UI_ChatBubble*, bool> wasShowing;
    // 12 s cover the longest wait of 8 s and the 2 s a phrase stays up, with time left to notice a
    // bot that speaks again.
    for (int frame = 1; frame <= 60 * 12; ++frame) {
        Frames(1);
        for (UI_ChatBubble* bot : bots) {
            // Counts only the frame in which the bubble comes up, not those in which it stays. A
            // bot not yet in wasShowing starts as false.
            if (Showing(*bot) && !wasShowing[bot]) {
                spokeAt[bot].push_back(frame);
                said[bot] = bot->TxtChat->text;
            }
            wasShowing[bot] = Showing(*bot);
        }
        EXPECT_FALSE(Showing(player)) << "the player's bubble never speaks on its own";
        EXPECT_FALSE(Showing(asleep)) << "an inactive bubble has no first frame";
    }
    const std::vector<std::string>& phrases = UI_Chat::Instance().ChatList;
    std::vector<int> firsts;
    for (UI_ChatBubble* bot : bots) {
        SCOPED_TRACE(bot->name());
        ASSERT_EQ(spokeAt[bot].size(), 1u) << "once per scene";
        // the first frame is frame 1; the wait then runs 2 to 8 s
        const float seconds = float(spokeAt[bot][0] - 1) / 60.f;
        EXPECT_GE(seconds, 2.f - 1.f / 60.f);
        EXPECT_LE(seconds, 8.f + 2.f / 60.f);
        EXPECT_NE(std::find(phrases.begin(), phrases.end(), said[bot]), phrases.end()) << said[bot];
        firsts.push_back(spokeAt[bot][0]);
    }
    std::sort(firsts.begin(), firsts.end());
    // 60 frames are 1 s. Bots sharing one wait would come up together and give a spread near 0.
    EXPECT_GT(firsts.back() - firsts.front(), 60) << "the bots do not all speak at once";
}

TEST_F(ChatTest, ARandomPhraseIsAnyOfTheListAsLikelyAndNoneOfAnEmptyList) {
    Load();
    UI_Chat& chat = UI_Chat::Instance();
    // A stream of its own with a fixed seed, so the counts are the same on every run.
    engine::RandomStream random(42);
    std::map<std::string, int> counts;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) ++counts[chat.GetRandomChat(random)];
    ASSERT_EQ(counts.size(), chat.ChatList.size());
    for (const auto& [phrase, n] : counts) {
        EXPECT_NE(std::find(chat.ChatList.begin(), chat.ChatList.end(), phrase), chat.ChatList.end());
        // With four phrases about 1000 draws each are expected, and 200 either way are allowed.
        // Chance alone strays by about 27, so the limit catches a real bias.
        EXPECT_NEAR(n, kDraws / 4, kDraws / 20) << phrase;
    }
    chat.ChatList.clear();
    EXPECT_EQ(chat.GetRandomChat(random), "");
    chat.OnClickChat1();  // nothing to say: nothing happens
}

TEST_F(ChatTest, BubblesTurnTheWayThePlayersCameraLooksAfterEveryFrame) {
    Load();
    UI_ChatBubble& mine = MakePlayer();
    UI_ChatBubble& bot = MakeBubble("Bot", ChatBubbleType::Bot);
    // Well off to the side, so a bubble that turned towards the camera's position instead of along
    // its view would fail here.
    bot.transform().SetPosition({-30.f, 2.f, 12.f});
    Frames(1);
    for (const UI_ChatBubble* bubble : {&mine, &bot})
        EXPECT_GT(glm::dot(bubble->transform().forward(), camera->forward()), 0.9999f) << bubble->name();
    camera->SetEulerAngles({5.f, 150.f, 0.f});
    Frames(1);
    // A dot product above 0.9999 means less than one degree apart. One frame after the camera
    // turns, the bubble has to have followed.
    EXPECT_GT(glm::dot(bot.transform().forward(), camera->forward()), 0.9999f);
}

}  // namespace
