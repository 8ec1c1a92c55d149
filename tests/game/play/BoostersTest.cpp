// The booster buttons of the start menu and of the play interface (stock first, a rewarded
// video when it is empty), the video-only buttons, and the keys that start a booster for free.

#include <string>
#include <type_traits>

#include "PlayerFixture.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsCapping.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/ads/AdsShow.h"
#include "game/ads/FirebaseExecute.h"
#include "game/play/P_Magnet.h"
#include "game/play/P_Speed.h"
#include "game/play/UI_BoosterMagnet.h"
#include "game/play/UI_BoosterSpeed.h"
#include "game/play/UI_ButtonBooster.h"
#include "game/popups/UI_ButtonTouchToPlay.h"
#include "game/save/BoosterModels.h"

namespace playertest {
namespace {

using engine::sdk::AdFormat;

// The player with both boosters, the start menu and the play interface that the touch-to-play
// button switches between, and the ads facade over the simulated services, a video loaded.
class BoostersTest : public PlayerFixture {
protected:
    // The static flags and the simulated services are put in place before the ads components are
    // created. The boosters hang under the player's controller, and their effect and interface
    // objects start inactive, so a test that finds one active knows that a booster turned it on.
    BoostersTest() {
        FirebaseExecute::isFirebaseInitialized = true;
        AdsCapping::IsCanShowInter = true;
        engine::sdk::Services::Install(services.View());
        engine.AddSystem(services);
        auto& adsObject = engine::GameObject::Create("Ads");
        adsObject.AddComponent<AdsManager>();
        adsObject.AddComponent<AdsCapping>().Time = 0;
        adsObject.AddComponent<AdsShow>();

        auto& boosters = Child(controller->gameObject(), "Boosters");
        magnetUi = Child(boosters, "MagnetUi", false);
        speedUi = Child(boosters, "SpeedUi", false);
        auto& magnet = boosters.AddComponent<P_Magnet>();
        magnet.Radius = 3.f;
        magnet.MagnetUi = magnetUi;
        magnet.MagnetEffect = Child(boosters, "MagnetEffect", false).transform();
        auto& speed = boosters.AddComponent<P_Speed>();
        speed.SpeedUi = speedUi;
        speed.SpeedEffect = Child(boosters, "SpeedEffect", false).transform();
        controller->CharacterBoosterMagnet = magnet;
        controller->CharacterBoosterSpeed = speed;

        menu = engine::GameObject::Create("Menu");
        auto& gamePlay = engine::GameObject::Create("GamePlay");
        // The menu starts active and the play interface inactive, so a touch to play is visible as
        // both states flipping.
        gamePlay.SetActive(false);
        manager->Menu = menu;
        manager->GamePlay = gamePlay;
        engine::GameObject::Create("ButtonPlay").AddComponent<UI_ButtonTouchToPlay>();
        RunSeconds(1.5f);  // the facade initialised, its first loads done
    }
    // The services object is a member of this class and is destroyed right after this body, while
    // the engine belongs to the base and lives on. It must therefore leave the engine and the
    // global service table here, or both would keep hold of a dead object. The static
    // initialisation flag is reset too, because it would otherwise leak into the next test.
    ~BoostersTest() override {
        engine.RemoveSystem(services);
        engine::sdk::Services::Install({});
        FirebaseExecute::isFirebaseInitialized = false;
    }

    // A booster button as the scene builds one: the video badge, the label and, for speed, the
    // start menu's pointing hand.
    template <typename T>
    T& Button(bool home) {
        // The references are assigned after the component is added, and the closing frame lets the
        // button work with them before the caller reads it. Call SetStock before this function
        // when the first label matters, since the label reflects the stock at that time.
        auto& go = engine::GameObject::Create(home ? "HomeBooster" : "PlayBooster");
        auto& video = Child(go, "VideoIcon");
        auto& label = Child(go, "Label").AddComponent<engine::Text>();
        auto& button = go.AddComponent<T>();
        button.IsHome = home;
        button.VideoIcon = video;
        button.TxtNumberBooster = label;
        // The branch is discarded at compile time for other button types, so they need no Hand
        // member.
        if constexpr (std::is_same_v<T, UI_BoosterSpeed>) button.Hand = Child(go, "Hand", false);
        Frames(1);
        return button;
    }
    template <typename T>
    static std::string Label(const T& button) {
        return button.TxtNumberBooster->text;
    }

    // Writes the stock directly into the booster data. A button that already exists keeps its old
    // label until something makes it refresh.
    static void SetStock(int magnets, int speeds) {
        BoosterModels::GetData().NumberMagnet = magnets;
        BoosterModels::GetData().NumberSpeed = speeds;
    }
    static int Magnets() { return BoosterModels::GetData().NumberMagnet; }
    static int Speeds() { return BoosterModels::GetData().NumberSpeed; }
    bool MagnetOn() const { return controller->CharacterBoosterMagnet->IsMagnet(); }
    bool SpeedOn() const { return controller->CharacterBoosterSpeed->IsSpeed(); }
    // An advertisement of another format gives false, as does having none on screen.
    bool VideoShowing() { return services.ads().ShowingFormat() == AdFormat::Rewarded; }

    engine::sdk::SimulatedServices services;
    engine::Ref<engine::GameObject> magnetUi, speedUi, menu;
};

TEST_F(BoostersTest, LabelsFollowTheStockAndWhereTheButtonStands) {
    struct Case {
        bool speed, home;
        int stock;
        const char* label;
        bool video, hand;
    };
    // An empty stock gives GET and the video badge wherever the button stands. With stock, a start
    // menu button reads Booster and a play button reads the booster's own name. The hand needs
    // three things at once: speed, start menu and empty stock, which is the last row alone.
    const Case cases[] = {
        {false, false, 2, "Magnet", false, false}, {false, true, 1, "Booster", false, false},
        {false, false, 0, "GET", true, false},     {false, true, 0, "GET", true, false},
        {true, false, 1, "Speed", false, false},   {true, true, 3, "Booster", false, false},
        {true, false, 0, "GET", true, false},      {true, true, 0, "GET", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.speed ? "speed" : "magnet") + (c.home ? " home " : " play ") +
                     std::to_string(c.stock));
        SetStock(c.stock, c.stock);
        if (c.speed) {
            auto& b = Button<UI_BoosterSpeed>(c.home);
            EXPECT_EQ(Label(b), c.label);
            EXPECT_EQ(b.VideoIcon->activeSelf(), c.video);
            EXPECT_EQ(b.Hand->activeSelf(), c.hand);
        } else {
            auto& b = Button<UI_BoosterMagnet>(c.home);
            EXPECT_EQ(Label(b), c.label);
            EXPECT_EQ(b.VideoIcon->activeSelf(), c.video);
        }
    }
}

// Both buttons are drawn with a stock of 1, hidden, and shown again with a stock of 0. The play
// button then reads GET, while the start menu button still reads Booster although nothing is left.
TEST_F(BoostersTest, ThePlayInterfacesButtonsRefreshWhenTheyComeBackTheStartMenusDoNot) {
    SetStock(1, 1);
    auto& play = Button<UI_BoosterMagnet>(false);
    auto& home = Button<UI_BoosterMagnet>(true);
    play.gameObject().SetActive(false);
    home.gameObject().SetActive(false);
    SetStock(0, 0);
    play.gameObject().SetActive(true);
    home.gameObject().SetActive(true);
    EXPECT_EQ(Label(play), "GET");
    EXPECT_EQ(Label(home), "Booster");
}

TEST_F(BoostersTest, AMagnetInStockStartsWithoutAVideo) {
    SetStock(1, 0);
    auto& button = Button<UI_BoosterMagnet>(false);
    // The click takes the stock from 1 to 0, and the label and the badge are checked with no frame
    // in between, so the button has to redraw itself within the click.
    button.OnClick();
    EXPECT_TRUE(MagnetOn());
    EXPECT_TRUE(magnetUi->activeSelf());
    EXPECT_EQ(Magnets(), 0);
    EXPECT_EQ(Label(button), "GET");
    EXPECT_TRUE(button.VideoIcon->activeSelf());
    // Six frames are what the video tests allow for a video to appear, so its absence here after
    // the same wait means that none was requested.
    Frames(6);
    EXPECT_FALSE(services.ads().ShowingFormat()) << "no advertisement for a booster in stock";
    EXPECT_TRUE(menu->activeSelf()) << "a press in the play interface does not touch to play";
}

// Each booster multiplies the current speed by 1.5 instead of setting a fixed value, so two give
// 1.5 * 1.5 = 2.25. The walking speed and the cardboard speed are scaled alike.
TEST_F(BoostersTest, TwoSpeedBoostersMultiplyTheSpeedsTwiceAndLastToTheEnd) {
    SetStock(0, 2);
    auto& button = Button<UI_BoosterSpeed>(false);
    button.OnClick();
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed * 1.5f);
    button.OnClick();
    EXPECT_EQ(Speeds(), 0);
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed * 2.25f);
    EXPECT_FLOAT_EQ(controller->CardboardSpeed, kCardboardSpeed * 2.25f);
    EXPECT_EQ(Label(button), "GET");
    // no timer turns a booster off: it holds while the level lasts
    RunSeconds(90.f);
    EXPECT_TRUE(SpeedOn());
    EXPECT_TRUE(speedUi->activeSelf());
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed * 2.25f);
}

// The stock goes from 0 to 1 with the reward and back to 0 as the booster starts, so the label
// still reads GET afterwards.
TEST_F(BoostersTest, AnEmptyStockIsFilledByAWatchedVideoAndSpentAtOnce) {
    SetStock(0, 0);
    auto& button = Button<UI_BoosterMagnet>(false);
    button.OnClick();
    Frames(6);
    ASSERT_TRUE(VideoShowing());
    EXPECT_FALSE(MagnetOn()) << "nothing before the reward";
    // The reward is paid while the video is still open. The booster starts at that moment, without
    // waiting for the video to close.
    ASSERT_TRUE(services.ads().EarnRewardNow());
    EXPECT_TRUE(MagnetOn());
    EXPECT_EQ(Magnets(), 0) << "one granted, one spent";
    EXPECT_EQ(Label(button), "GET");
    EXPECT_TRUE(button.VideoIcon->activeSelf());
    services.ads().CloseNow();
}

TEST_F(BoostersTest, AVideoClosedBeforeItsRewardChangesNothing) {
    SetStock(0, 0);
    auto& button = Button<UI_BoosterSpeed>(false);
    button.OnClick();
    Frames(6);
    ASSERT_TRUE(VideoShowing());
    ASSERT_TRUE(services.ads().CloseNow());
    // The extra frames give a late callback the chance to arrive before the checks that nothing
    // has changed.
    Frames(6);
    EXPECT_FALSE(SpeedOn());
    EXPECT_EQ(Speeds(), 0);
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed);
    EXPECT_EQ(Label(button), "GET");
}

TEST_F(BoostersTest, AStartMenuBoosterAlsoTouchesToPlayInTheSameFrame) {
    SetStock(1, 0);
    // No frame runs between the click and the checks, so the booster and the switch to the play
    // interface both have to happen inside OnClick.
    Button<UI_BoosterMagnet>(true).OnClick();
    EXPECT_TRUE(MagnetOn());
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(manager->GamePlay->activeSelf());
}

TEST_F(BoostersTest, AStartMenuBoosterBoughtByVideoTouchesToPlayOnceItPays) {
    SetStock(0, 0);
    Button<UI_BoosterSpeed>(true).OnClick();
    Frames(6);
    // With the video on screen the menu is still there: the level begins with the reward and not
    // with the click.
    EXPECT_TRUE(menu->activeSelf());
    ASSERT_TRUE(services.ads().EarnRewardNow());
    EXPECT_TRUE(SpeedOn());
    EXPECT_FALSE(menu->activeSelf());
    services.ads().CloseNow();
}

// The video-only buttons: paid by their own placement only, they leave the stock alone.
TEST_F(BoostersTest, VideoOnlyButtonsGoOnceTheirOwnVideoPays) {
    auto& go = engine::GameObject::Create("ButtonBooster");
    auto& buttons = go.AddComponent<UI_ButtonBooster>();
    buttons.ButtonMagnet = Child(go, "Magnet");
    buttons.ButtonSpeed = Child(go, "Speed");
    // One of each is in stock, so a button that spent or granted a booster would move a count away
    // from 1. Both counts are checked in both rounds.
    SetStock(1, 1);
    Frames(1);
    struct Case {
        bool speed;
        int placement, other;
    };
    for (const Case& c : {Case{false, AdsRewardID::BoosterMagnet, AdsRewardID::BoosterSpeed},
                          Case{true, AdsRewardID::BoosterSpeed, AdsRewardID::BoosterMagnet}}) {
        SCOPED_TRACE(c.speed ? "speed" : "magnet");
        c.speed ? buttons.OnClickSpeed() : buttons.OnClickMagnet();
        Frames(6);
        ASSERT_TRUE(VideoShowing());
        // Reports a reward for the other placement while this button's video is still pending. The
        // button has to ignore it and keep waiting, because the real reward that follows must
        // still start the booster.
        AdsManager::Instance().RewardCallback(c.other);
        EXPECT_FALSE(c.speed ? SpeedOn() : MagnetOn()) << "another placement's reward";
        ASSERT_TRUE(services.ads().EarnRewardNow());
        EXPECT_TRUE(c.speed ? SpeedOn() : MagnetOn());
        // A button hides itself once its own video has paid.
        EXPECT_FALSE((c.speed ? buttons.ButtonSpeed : buttons.ButtonMagnet)->activeSelf());
        EXPECT_EQ(Magnets(), 1);
        EXPECT_EQ(Speeds(), 1);
        services.ads().CloseNow();
        RunSeconds(1.f);  // the next video loaded
    }
}

TEST_F(BoostersTest, KeysVAndBStartTheBoostersForFree) {
    engine::GameObject::Create("ButtonBooster").AddComponent<UI_ButtonBooster>();
    // With both stocks empty, a booster that starts can only have come from the key, and the
    // counts checked below must stay at 0 and not go negative.
    SetStock(0, 0);
    Frames(1);
    input.Tap(engine::KeyCode::V);
    Frames(2);
    EXPECT_TRUE(MagnetOn());
    EXPECT_FALSE(SpeedOn());
    // A second press leaves the running magnet on; the key does not toggle it.
    input.Tap(engine::KeyCode::V);
    Frames(2);
    EXPECT_TRUE(MagnetOn()) << "again: nothing changes";
    input.Tap(engine::KeyCode::B);
    Frames(2);
    EXPECT_TRUE(SpeedOn());
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed * 1.5f);
    EXPECT_EQ(Magnets(), 0);
    EXPECT_EQ(Speeds(), 0);
    EXPECT_FALSE(services.ads().ShowingFormat());

    // both at once: the magnet's key only
    input.Tap(engine::KeyCode::V);
    input.Tap(engine::KeyCode::B);
    Frames(2);
    // Had B been handled in this frame too, the speed would have been multiplied again to 2.25
    // times the base. It stays at 1.5 because V takes precedence.
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed * 1.5f);
}

TEST_F(BoostersTest, TheFreeBoosterHintShowsTheHandOfItsBooster) {
    auto& go = engine::GameObject::Create("ButtonBooster");
    auto& buttons = go.AddComponent<UI_ButtonBooster>();
    buttons.HandMagnet = Child(go, "HandMagnet", false);
    buttons.HandSpeed = Child(go, "HandSpeed", false);
    // None leaves both hands hidden, which also shows that the hint has no default booster.
    buttons.ShowBoosterFree(GameEnum::BoosterType::None);
    EXPECT_FALSE(buttons.HandMagnet->activeSelf() || buttons.HandSpeed->activeSelf());
    buttons.ShowBoosterFree(GameEnum::BoosterType::Speed);
    EXPECT_TRUE(buttons.HandSpeed->activeSelf());
    EXPECT_FALSE(buttons.HandMagnet->activeSelf());
    buttons.ShowBoosterFree(GameEnum::BoosterType::Magnet);
    EXPECT_TRUE(buttons.HandMagnet->activeSelf());
    // About a second of frames passes without another call, so a hand that hid itself on a short
    // timer would be noticed.
    Frames(60);
    EXPECT_TRUE(buttons.HandMagnet->activeSelf()) << "a shown hint stays";
}

TEST_F(BoostersTest, WithoutAPlayerNothingIsSpent) {
    SetStock(1, 1);
    auto& button = Button<UI_BoosterSpeed>(false);
    // Clears the controller's reference while the button and the stock stay in place. The click
    // must find the booster missing before it takes anything from the stock, so the count remains
    // 2 - 1 = 1 and the log names the reason.
    controller->CharacterBoosterSpeed = nullptr;
    button.OnClick();
    EXPECT_EQ(Speeds(), 1);
    EXPECT_TRUE(log.Contains("UI_ButtonBooster: no player speed booster to start"));
}

}  // namespace
}  // namespace playertest
