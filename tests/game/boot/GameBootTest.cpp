/*
 * Boots the game over temporary folders and checks what a boot sets up and what it takes away
 * again. Constructing a GameBoot opens the save store and loads the service settings; OpenScenes
 * then makes the outside services and asks for the first scene, which arrives with the next engine
 * tick. Much of this state is global, so the tests put a boot in an inner scope and look at the
 * globals after it has ended. A later boot on the same folder shows what really reached the disk.
 */
#include "game/boot/GameBoot.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/RemoteValues.h"
#include "engine/sdk/Services.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvExecute.h"
#include "game/save/ZorvSave.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/TempDir.h"

namespace {

TEST(GameBoot, TheDataFolderIsTheAskedOneOrThePlayers) {
    // An empty argument selects the default folder; any other path is taken as given, relative
    // ones included.
    EXPECT_EQ(GameBoot::DataDir({}), engine::SettingsStore::DefaultDataDir());
    EXPECT_EQ(GameBoot::DataDir("somewhere/else"), std::filesystem::path("somewhere/else"));
}

TEST(GameBoot, StartsTheRecordInTheFolderAndTheNextBootReadsItBack) {
    zorv::test::TempDir dir;
    {
        // The inner scope ends this boot, and with it the folder's store, before the second boot
        // opens the same folder.
        const GameBoot boot(dir.Path());
        EXPECT_TRUE(boot.StoreKept());
        EXPECT_EQ(boot.DataFolder(), dir.Path());
        const ZorvConfig& record = ZorvSave::ZorvConfig();
        EXPECT_TRUE(record.IsFirst) << "the first-run kit was given";
        EXPECT_TRUE(record.IsSecond);
        ZorvSave::ZorvConfig().GameData->Gold = 55;
        ZorvSave::SaveZorvConfig();
    }
    EXPECT_FALSE(engine::SettingsStore::Current().IsPersistent()) << "the folder's store went with the boot";
    // Nothing of the record is left in the current store, so the 55 read further down can only
    // come from the folder.
    EXPECT_EQ(engine::Prefs::GetString("zorvConfig"), "");

    const GameBoot again(dir.Path());
    EXPECT_EQ(ZorvSave::ZorvConfig().GameData->Gold, 55);
}

TEST(GameBoot, WhereNoStoreOpensTheGameStartsInMemory) {
    zorv::test::TempDir dir;
    const auto notAFolder = dir.Path() / "file";
    // A regular file at the data path makes opening a store there fail.
    std::ofstream(notAFolder) << "not a folder";
    const GameBoot boot(notAFolder);
    EXPECT_FALSE(boot.StoreKept());
    EXPECT_TRUE(ZorvSave::ZorvConfig().IsFirst) << "start-up still ran";
}

TEST(GameBoot, TheFirstSceneIsTheSplashDocumentAtTheNextFrameWithTheNamesToReadAgain) {
    zorv::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "content" / "scenes");
    std::ofstream(dir.Path() / "content" / "scenes" / "SplashScene.json") << R"({"objects": [{"name": "Splash"}]})";
    const zorv::test::ContentRoot content(dir.Path() / "content");
    engine::Engine engine;  // no systems and no window: the boot needs neither
    GameBoot boot(dir.Path() / "store");
    // IsInit is static and outlives a scene, so it is set here to prove that OpenScenes clears it;
    // a false left from the start would prove nothing.
    ZorvGame::ZorvExecute::IsInit = true;  // as a scene before this one left it

    boot.OpenScenes(engine);
    EXPECT_FALSE(ZorvGame::ZorvExecute::IsInit);
    EXPECT_EQ(engine.ActiveSceneName(), "") << "scenes load at the start of a frame";
    // The scene request is only queued until this tick, which is why the active name was still
    // empty above.
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(engine.ActiveSceneName(), GameBoot::FirstScene);
    EXPECT_NE(engine::GameObject::Find("Splash"), nullptr);
}

}  // namespace

namespace {

TEST(GameBoot, TheOutsideServicesAreChosenOnceAndMoveWithTheFrames) {
    zorv::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "content" / "scenes");
    std::ofstream(dir.Path() / "content" / "scenes" / "SplashScene.json") << R"({"objects": []})";
    const zorv::test::ContentRoot content(dir.Path() / "content");
    // Declared outside the inner scope so that it outlives the boot and can be ticked after it.
    engine::Engine engine;
    {
        GameBoot boot(dir.Path() / "store");
        EXPECT_EQ(engine::sdk::Services::Current().ads, nullptr) << "nothing before the scenes open";
        boot.OpenScenes(engine);
        ASSERT_NE(boot.Services(), nullptr);
        const engine::sdk::Services& services = engine::sdk::Services::Current();
        // The addresses are compared, so the installed services must be the boot's own objects and
        // not others like them.
        EXPECT_EQ(services.ads, &boot.Services()->ads());
        EXPECT_EQ(services.consent, &boot.Services()->consent());

        bool initialised = false;
        services.ads->InitializedCallback.Add([&] { initialised = true; });
        services.ads->Initialize();
        // Initialisation takes simulated time, and the limit of 600 frames at 1/60 s gives it 10 s
        // before the test fails rather than hangs.
        for (int frame = 0; frame < 600 && !initialised; ++frame) engine.Tick(1.f / 60.f);
        EXPECT_TRUE(initialised);
    }
    // the engine outlives this boot: its frames no longer reach the services
    EXPECT_EQ(engine::sdk::Services::Current().ads, nullptr);
    // This frame would run into destroyed services if the boot had left its system registered with
    // the engine.
    engine.Tick(1.f / 60.f);
}

}  // namespace

namespace {

// A data folder with a one-document content root beside it, and an engine to open scenes on.
struct BootFolder : ::testing::Test {
    // The members are built before this body runs, so content already holds its path when the
    // folders are made here. The data folder is made too, because a test may write files into it
    // before the first boot.
    BootFolder() {
        std::filesystem::create_directories(dir.Path() / "content" / "scenes");
        std::ofstream(dir.Path() / "content" / "scenes" / "SplashScene.json") << R"({"objects": []})";
        std::filesystem::create_directories(data);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(1.f / 60.f);
    }
    // Both content and data are built from dir's path, so dir stays first.
    zorv::test::TempDir dir;
    zorv::test::ContentRoot content{dir.Path() / "content"};
    std::filesystem::path data = dir.Path() / "data";
    engine::Engine engine;
};

TEST_F(BootFolder, TheFirstStartWritesTheServiceSettingsFileAndInstallsItsDefaults) {
    {
        const GameBoot boot(data);
        EXPECT_TRUE(std::filesystem::exists(data / ServiceSettings::FileName));
        EXPECT_EQ(ServiceSettings::ToText(boot.Settings()), ServiceSettings::ToText(ServiceSettings::Defaults()));
    }
    // Written after the first boot has ended; the settings are read when a GameBoot is
    // constructed, so only the next one sees the edit.
    std::ofstream(data / ServiceSettings::FileName) << R"({"interUnit": "edited"})";
    const GameBoot again(data);
    EXPECT_EQ(again.Settings().InterUnit, "edited");
    EXPECT_EQ(ServiceSettings::Current().InterUnit, "edited");
}

TEST_F(BootFolder, TheServicesAreWhatTheDataFolderSays) {
    // Both files are in place before the boot: the unit is already checked as current before
    // OpenScenes is called.
    std::ofstream(data / ServiceSettings::FileName)
        << R"({"rewardUnit": "edited-rewarded", "simulated": {"mediation": {"fillRate": 0, "loadDelay": 0.5}}})";
    std::ofstream(data / engine::sdk::kRemoteValuesFile) << R"({"TimeShowInter": 45, "Chapter2": "on"})";
    {
        GameBoot boot(data);
        EXPECT_EQ(ServiceSettings::Current().RewardUnit, "edited-rewarded");
        boot.OpenScenes(engine);
        const engine::sdk::Services& services = engine::sdk::Services::Current();

        // fill rate 0: no load fills
        int loaded = 0, failed = 0;
        auto& events = services.ads->Events(engine::sdk::AdFormat::Rewarded);
        events.LoadedCallback += [&](const std::string&) { ++loaded; };
        events.LoadFailedCallback += [&](const std::string&, const engine::sdk::AdError&) { ++failed; };
        // The load is asked for from the callback, so it is made only once the SDK has
        // initialised.
        services.ads->InitializedCallback +=
            [&] { services.ads->Load(engine::sdk::AdFormat::Rewarded, ServiceSettings::Current().RewardUnit); };
        services.ads->Initialize();
        // 120 frames are 2 s, which leaves room for initialisation and the 0.5 s load delay. The
        // counts then show one request and one failure.
        Frames(120);
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(failed, 1);

        // the remote values are the server's
        services.analytics->SetRemoteDefaults({{"TimeShowInter", "30"}, {"Rate", "5"}});
        services.analytics->FetchAndActivateRemote();
        Frames(120);
        EXPECT_EQ(services.analytics->RemoteInt("TimeShowInter"), 45);
        EXPECT_EQ(services.analytics->RemoteString("Chapter2"), "on");
        EXPECT_EQ(services.analytics->RemoteInt("Rate"), 5) << "a value the file lacks keeps the game's default";

        // the journals are on in the data folder
        services.analytics->LogEvent("Play_0_1");
        services.attribution->LogEvent("af_inters_ad_eligible", {{"af_currency", "USD"}});
    }
    // Read after the scope has closed, when the boot and its services are gone.
    std::ifstream analytics(data / engine::sdk::SimulatedServices::kAnalyticsJournal);
    std::string line;
    // Only the first line is read, so "Play_0_1" must be the first event of the whole boot; an
    // analytics event logged earlier would break this test.
    ASSERT_TRUE(std::getline(analytics, line));
    EXPECT_NE(line.find(R"("name":"Play_0_1")"), std::string::npos) << line;
    EXPECT_TRUE(std::filesystem::exists(data / engine::sdk::SimulatedServices::kAttributionJournal));
    EXPECT_EQ(ServiceSettings::Current().RewardUnit, ServiceSettings::Defaults().RewardUnit)
        << "the defaults stand again once the boot is gone";
}

}  // namespace
