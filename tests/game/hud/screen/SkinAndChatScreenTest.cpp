// The player's skins and the waiting room's chat as a player sees them: the desktop game drawn
// offscreen on its home menu at a landscape and a portrait size, its frames read back. With
// ZORV_HUD_SHOTS set to a folder, the frames looked at are written there as PNGs, to be seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/hud/UI_Chat.h"
#include "game/hud/UI_ChatBubble.h"
#include "game/hud/UI_Name.h"
#include "game/opponents/Skin.h"
#include "game/play/GameManager.h"
#include "game/play/P_Body.h"
#include "game/play/P_Controller.h"
#include "game/play/P_Skin.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

// The parameter of the suite: each test below runs once for every size listed at the end, and the
// frame is drawn at exactly that many pixels.
struct Size {
    int width, height;
};

// A half-open pixel rectangle: the end row and column are not part of it, so x1 - x0 is the width.
// Left at its defaults it is empty, which stands for "nothing there".
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the top left, x1 and y1 past the end
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // Shared edges count as inside. The corners are compared without asking whether the box is
    // empty, so tests that need something painted check Empty() separately.
    bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    // The comparisons are strict because the ends are exclusive: a box ending at x1 = 100 and one
    // starting at x0 = 100 share no pixel and do not meet.
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Sums the red, green and blue distances, giving 0 to 765, and leaves alpha out. The bytes are
// promoted to int before the subtraction, so 10 - 200 is -190 and does not wrap.
int Difference(const std::array<std::uint8_t, 4>& p, const std::array<std::uint8_t, 4>& q) {
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
}

// Puts colours with channels from 0 to 1 on the same 0 to 765 scale as the pixel version: a
// difference of 0.2 in red and 0.2 in green gives 102.
int Difference(const engine::Color& a, const engine::Color& b) {
    return int(std::round(255.f * (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b))));
}

class SkinAndChatScreenTest : public zorv::test::OffscreenGameTest, public ::testing::WithParamInterface<Size> {
protected:
    SkinAndChatScreenTest() : OffscreenGameTest(GetParam().width, GetParam().height) {}

    // Steps the game until the home menu reports itself shown, giving up after kStartUpFrames. It
    // returns void because ASSERT_TRUE can only be used in a function that does.
    void StartOnTheHomeMenu() {
        StartApp(false);
        ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
        _app->StepFrames(2);
    }
    // Draws the game as it stands, without stepping it, so two calls in a row differ only by what
    // the test changed in between.
    engine::RgbaImage Draw(const std::string& shot = {}) {
        engine::Renderer& renderer = _app->host().renderer();
        renderer.Draw();
        engine::RgbaImage image = renderer.ReadPixels();
        // Only a named shot is written, and only with the variable set. The size goes into the
        // name, as in "chat-1280x720.png", so the runs at the two sizes do not overwrite each
        // other.
        if (const char* dir = std::getenv("ZORV_HUD_SHOTS"); dir && !shot.empty())
            image.SavePng(std::string(dir) + "/" + shot + "-" + std::to_string(_width) + "x" + std::to_string(_height) +
                          ".png");
        return image;
    }
    Box Screen() const { return {0, 0, _width, _height}; }
    Box ScreenBox(const engine::GameObject& element) const {
        const auto rect = engine::UILayout::ScreenRect(element);
        // An element with no screen rectangle gives the empty default box.
        if (!rect) return {};
        return {std::max(0, int(rect->x)), std::max(0, int(rect->y)), std::min(_width, int(rect->x + rect->width)),
                std::min(_height, int(rect->y + rect->height))};
    }
    // Where drawing `graphics` paints: the box around the pixels that change without them.
    Box PaintedBy(const std::vector<engine::Graphic*>& graphics) {
        // The frame with the graphics has to be read before they are switched off. No game step
        // separates the two draws, so a running animation does not add to the difference.
        const engine::RgbaImage with = Draw();
        for (engine::Graphic* g : graphics) g->SetEnabled(false);
        const engine::RgbaImage without = Draw();
        // The graphics are all left enabled, whatever they were before, so pass only ones that are
        // showing.
        for (engine::Graphic* g : graphics) g->SetEnabled(true);
        // Starts inside out, so the first changed pixel sets all four sides. If no pixel changes
        // it stays that way, and Empty() is true.
        Box box{_width, _height, 0, 0};
        // A pixel counts once its summed channel change passes 48 of 765, which keeps barely
        // touched pixels from widening the box.
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x)
                if (Difference(with.At(x, y), without.At(x, y)) > 48) {
                    box.x0 = std::min(box.x0, x);
                    box.y0 = std::min(box.y0, y);
                    // One past the pixel keeps the end exclusive: a single changed pixel at (5, 7)
                    // gives the box 5, 7, 6, 8.
                    box.x1 = std::max(box.x1, x + 1);
                    box.y1 = std::max(box.y1, y + 1);
                }
        return box;
    }
    // The part of the screen the player's body stands in, from its feet to over its hats.
    Box PlayerBox() const {
        // Projects the eight corners of an upright block, 1 wide, 1 deep and 2.2 high, standing on
        // the player's position, and takes the extremes on the screen. All eight are needed
        // because perspective decides which corner lies outermost.
        const engine::Camera& camera = *engine::Camera::main();
        const glm::vec3 feet = P_Controller::Instance().transform().position();
        // Out-of-range starting values, so the first projected corner replaces each of them.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float dx : {-0.5f, 0.5f})
            for (float dz : {-0.5f, 0.5f})
                for (float y : {0.f, 2.2f}) {
                    const glm::vec3 s =
                        camera.WorldToScreenPoint(feet + glm::vec3(dx, y, dz), float(_width), float(_height));
                    x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
                }
        // Clipped to the frame, so the loops over this box read only pixels the image has. A
        // player out of view would give an empty box.
        return {std::max(0, int(x0)), std::max(0, int(y0)), std::min(_width, int(x1)), std::min(_height, int(y1))};
    }
    // How many pixels of `box` lie near `colour` (each channel lit by the sun or in shade).
    static int NearColour(const engine::RgbaImage& image, const Box& box, const engine::Color& colour) {
        int n = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const auto p = image.At(x, y);
                // the same hue at some brightness: the channels' ratios hold
                const float r = colour.r * 255.f, g = colour.g * 255.f, b = colour.b * 255.f;
                // The pixel's brightness relative to the colour. For a colour of (255, 127.5, 0)
                // the sum is 382.5; a pixel of (204, 102, 0) sums to 306, so the scale is 0.8, the
                // scaled colour equals the pixel and it counts. The lower bound of 1 avoids
                // dividing by zero for black.
                const float scale = (p[0] + p[1] + p[2]) / std::max(1.f, r + g + b);
                // Without these limits nearly black pixels would match any hue: (10, 10, 10)
                // against the colour above has a scale of 0.08 and is only 20 away from the scaled
                // colour, under the 50 allowed.
                if (scale < 0.45f || scale > 1.6f) continue;
                if (std::abs(p[0] - r * scale) + std::abs(p[1] - g * scale) + std::abs(p[2] - b * scale) < 50.f) ++n;
            }
        return n;
    }
};

// The suit of a skin: its first part, a capsule over the body.
const engine::MeshRenderer* SuitOf(const Skin& skin) {
    // Relies on the suit coming first among the skin's mesh renderers, so a hat placed before it
    // would be taken for the suit. A skin without any gives null.
    const auto meshes = skin.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    return meshes.empty() ? nullptr : meshes.front();
}

// Gathers every skin's id and suit colour in one pass, then checks the ids as a set and the
// colours pair by pair.
TEST_P(SkinAndChatScreenTest, TwentySkinsEachWithAColourAndAHatOfItsOwnUnderTheName) {
    StartOnTheHomeMenu();
    P_Controller& player = P_Controller::Instance();
    ASSERT_TRUE(player.Skin && player.Name);
    P_Skin& skins = *player.Skin;
    ASSERT_EQ(skins.SkinList.size(), 20u);
    std::set<int> ids;
    std::vector<std::pair<int, engine::Color>> suits;
    // The height of the name in the world, which the top of every part of every skin has to stay
    // under.
    const float nameAt = player.Name->transform().position().y;
    for (const auto& skin : skins.SkinList) {
        ASSERT_TRUE(skin);
        ids.insert(skin->Id);
        const engine::MeshRenderer* suit = SuitOf(*skin);
        ASSERT_NE(suit, nullptr) << skin->Id;
        EXPECT_EQ(suit->primitive, engine::PrimitiveType::Capsule) << skin->Id;
        const auto parts = skin->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
        // The suit is one of the parts, so two is the least that leaves something for the head.
        EXPECT_GE(parts.size(), 2u) << "skin " << skin->Id << " wears something on its head";
        for (const auto* part : parts) {
            // How far the mesh reaches above its centre at scale 1: 1 for a capsule, 0.5 for the
            // other shapes. A capsule centred at 1 with a vertical scale of 0.9 therefore tops out
            // at 1.9.
            const float half = part->primitive == engine::PrimitiveType::Capsule ? 1.f : 0.5f;
            EXPECT_LT(part->transform().position().y + half * part->transform().lossyScale().y, nameAt)
                << "skin " << skin->Id << ": its name is over its hat";
        }
        suits.emplace_back(skin->Id, suit->color);
    }
    // Each to be seen, when the pictures are asked for.
    if (std::getenv("ZORV_HUD_SHOTS")) {
        for (int id : ids) {
            skins.SetSkin(id);
            Draw("skin-" + std::to_string(id));
        }
        // The loop leaves the last skin on the player, so the equipped look is put back before the
        // checks go on.
        skins.EquipSkin();
    }
    // The set drops repeats and keeps its order, so twenty ids with 1 first and 20 last mean that
    // each number from 1 to 20 is used exactly once.
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 20);
    const auto* plain = player.CharacterBody->gameObject().transform().Find("Body/Base");
    ASSERT_NE(plain, nullptr);
    // The plain body joins the list as number 0, so no suit may be mistaken for it either.
    suits.emplace_back(0, plain->gameObject().GetComponent<engine::MeshRenderer>()->color);
    // Starting b after a compares each pair once and no colour with itself: 21 colours make 210
    // pairs.
    for (std::size_t a = 0; a < suits.size(); ++a)
        for (std::size_t b = a + 1; b < suits.size(); ++b)
            EXPECT_GE(Difference(suits[a].second, suits[b].second), 90)
                << "skins " << suits[a].first << " and " << suits[b].first << " look alike";
}

// Takes the plain body as the baseline frame, draws two skins over it, and compares all of them
// inside the player's box only, so the rest of the menu has no say.
TEST_P(SkinAndChatScreenTest, ThePlayerIsDrawnInTheSkinShownAndBackInTheEquippedOne) {
    StartOnTheHomeMenu();
    P_Skin& skins = *P_Controller::Instance().Skin;
    ASSERT_EQ(skins.ShownId(), 0) << "a first start wears the plain body";
    const Box body = PlayerBox();
    ASSERT_FALSE(body.Empty());
    const engine::RgbaImage plain = Draw("skin-0");

    // Keeps each skin's frame with its suit colour, since the comparisons come after both skins
    // have been drawn.
    struct Look {
        int id;
        engine::RgbaImage image;
        engine::Color suit;
    };
    std::vector<Look> looks;
    for (int id : {6, 15}) {
        skins.SetSkin(id);
        const Skin* skin = nullptr;
        for (const auto& s : skins.SkinList)
            if (s && s->Id == id) skin = s.Get();
        ASSERT_NE(skin, nullptr);
        looks.push_back({id, Draw("skin-" + std::to_string(id)), SuitOf(*skin)->color});
    }
    for (const Look& look : looks) {
        SCOPED_TRACE(look.id);
        // The plain frame may already hold pixels near the suit's colour, in the background for
        // instance, so it is the gain over that count that has to pass 400.
        const int before = NearColour(plain, body, look.suit), now = NearColour(look.image, body, look.suit);
        EXPECT_GT(now, before + 400) << "the suit's colour covers the body";
        // Each comparison adds 0 or 1, so this counts the pixels that clearly changed, whatever
        // their new colour.
        int changed = 0;
        for (int y = body.y0; y < body.y1; ++y)
            for (int x = body.x0; x < body.x1; ++x) changed += Difference(look.image.At(x, y), plain.At(x, y)) > 48;
        EXPECT_GT(changed, 600);
    }
    int apart = 0;
    for (int y = body.y0; y < body.y1; ++y)
        for (int x = body.x0; x < body.x1; ++x)
            apart += Difference(looks[0].image.At(x, y), looks[1].image.At(x, y)) > 48;
    EXPECT_GT(apart, 600) << "two skins are told apart";

    // Showing a skin must not equip it: after two SetSkin calls the equipped look is still the
    // plain body of a first start.
    skins.EquipSkin();
    const engine::RgbaImage back = Draw();
    int left = 0;
    for (int y = body.y0; y < body.y1; ++y)
        for (int x = body.x0; x < body.x1; ++x) left += Difference(back.At(x, y), plain.At(x, y)) > 48;
    EXPECT_LT(left, 20) << "the equipped look again";
}

TEST_P(SkinAndChatScreenTest, TheChatPanelFitsTheScreenAndThePhraseShowsOverThePlayersName) {
    StartOnTheHomeMenu();
    UI_Chat& chat = UI_Chat::Instance();
    ASSERT_TRUE(chat.Panel);
    ASSERT_GE(chat.ChatList.size(), 3u);
    EXPECT_FALSE(chat.Panel->activeInHierarchy()) << "closed until its button is pressed";
    chat.Show();
    _app->StepFrames(1);

    // The chat button and the three phrases, on the screen and clear of the play button.
    GameManager& manager = GameManager::Instance();
    engine::GameObject* play = nullptr;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
        if (button->gameObject().name() == "ButtonPlay") play = &button->gameObject();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(manager.Menu);
    std::vector<engine::Button*> chatButtons;
    // Keeps buttons that sit under a canvas and are named "ButtonChat" or start with "Phrase";
    // rfind with position 0 matches only at the start of the name. That makes four: the chat
    // button and three phrases.
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
        if (engine::UILayout::RootCanvasOf(button->gameObject()) && button->gameObject().transform().parent() &&
            (button->gameObject().name().rfind("Phrase", 0) == 0 || button->gameObject().name() == "ButtonChat"))
            chatButtons.push_back(button);
    ASSERT_EQ(chatButtons.size(), 4u);
    std::vector<Box> boxes;
    for (engine::Button* button : chatButtons) {
        const Box box = ScreenBox(button->gameObject());
        SCOPED_TRACE(button->gameObject().name());
        EXPECT_TRUE(box.Inside(Screen()));
        EXPECT_FALSE(box.Meets(ScreenBox(*play)));
        // Each box is compared with those before it and added afterwards, so every pair is checked
        // once and none against itself.
        for (const Box& other : boxes) EXPECT_FALSE(box.Meets(other)) << "the buttons do not overlap";
        boxes.push_back(box);
        // each label written inside its button
        auto* label = button->gameObject().GetComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr);
        // Measures the letters as drawn, not the label's rectangle, so text spilling out of its
        // button is caught. The check below allows two pixels on each side.
        const Box painted = PaintedBy({label});
        EXPECT_FALSE(painted.Empty()) << label->text;
        EXPECT_TRUE(painted.Inside({box.x0 - 2, box.y0 - 2, box.x1 + 2, box.y1 + 2})) << label->text;
    }

    chat.OnClickChat2();
    _app->StepFrames(30);  // popped up
    P_Controller& player = P_Controller::Instance();
    UI_ChatBubble& bubble = *player.ChatBubble;
    ASSERT_TRUE(bubble.Panel && bubble.TxtChat);
    // The phrases are numbered from 1 in the click methods and from 0 in the list, so OnClickChat2
    // says entry 1.
    EXPECT_EQ(bubble.TxtChat->text, chat.ChatList[1]);
    Draw("chat");
    const Box said = PaintedBy({bubble.TxtChat.Get()});
    // Both graphics are switched off together, so the box covers the panel and its text as one.
    const Box bubbleBox = PaintedBy({bubble.Panel->GetComponent<engine::Graphic>(), bubble.TxtChat.Get()});
    const Box name = PaintedBy({player.Name->TxtName.Get()});
    ASSERT_FALSE(said.Empty());
    ASSERT_FALSE(name.Empty());
    EXPECT_TRUE(said.Inside(bubbleBox)) << "the phrase is written in its bubble";
    // Rows count downwards, so the bubble's bottom edge is y1 and the name's top edge is y0. With
    // the name starting at row 300, this line and the next accept a bottom edge from 261 to 302.
    EXPECT_LE(bubbleBox.y1, name.y0 + 2) << "over the name";
    EXPECT_GT(bubbleBox.y1, name.y0 - 40) << "just over it";
    const int centre = (name.x0 + name.x1) / 2;
    EXPECT_TRUE(bubbleBox.x0 < centre && centre < bubbleBox.x1) << "and above its middle";
    EXPECT_GE(said.y1 - said.y0, 10) << "big enough to read";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SkinAndChatScreenTest, ::testing::Values(Size{1280, 720}, Size{720, 1280}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // "x", as in "1280x720".
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
