#include "game/boot/GameBoot.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/Services.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvExecute.h"
#include "game/save/ZorvSave.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/TempDir.h"

namespace {

TEST(GameBoot, TheDataFolderIsTheAskedOneOrThePlayers) {
    EXPECT_EQ(GameBoot::DataDir({}), engine::SettingsStore::DefaultDataDir());
    EXPECT_EQ(GameBoot::DataDir("somewhere/else"), std::filesystem::path("somewhere/else"));
}

TEST(GameBoot, StartsTheRecordInTheFolderAndTheNextBootReadsItBack) {
    zorv::test::TempDir dir;
    {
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
    EXPECT_EQ(engine::Prefs::GetString("zorvConfig"), "");

    const GameBoot again(dir.Path());
    EXPECT_EQ(ZorvSave::ZorvConfig().GameData->Gold, 55);
}

TEST(GameBoot, WhereNoStoreOpensTheGameStartsInMemory) {
    zorv::test::TempDir dir;
    const auto notAFolder = dir.Path() / "file";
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
    ZorvGame::ZorvExecute::IsInit = true;  // as a scene before this one left it

    boot.OpenScenes(engine);
    EXPECT_FALSE(ZorvGame::ZorvExecute::IsInit);
    EXPECT_EQ(engine.ActiveSceneName(), "") << "scenes load at the start of a frame";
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
    engine::Engine engine;
    {
        GameBoot boot(dir.Path() / "store");
        EXPECT_EQ(engine::sdk::Services::Current().ads, nullptr) << "nothing before the scenes open";
        boot.OpenScenes(engine);
        ASSERT_NE(boot.Services(), nullptr);
        const engine::sdk::Services& services = engine::sdk::Services::Current();
        EXPECT_EQ(services.ads, &boot.Services()->ads());
        EXPECT_EQ(services.consent, &boot.Services()->consent());

        bool initialised = false;
        services.ads->InitializedCallback.Add([&] { initialised = true; });
        services.ads->Initialize();
        for (int frame = 0; frame < 600 && !initialised; ++frame) engine.Tick(1.f / 60.f);
        EXPECT_TRUE(initialised);
    }
    // the engine outlives this boot: its frames no longer reach the services
    EXPECT_EQ(engine::sdk::Services::Current().ads, nullptr);
    engine.Tick(1.f / 60.f);
}

}  // namespace
