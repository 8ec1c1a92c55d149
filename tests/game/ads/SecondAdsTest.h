#pragma once

// What the tests of the second ad SDK's modules share: an engine over the simulated services,
// a fresh save, a fake wall clock, and the consent module that releases the modules once the
// second SDK has initialised.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/Services.h"
#include "game/ads/FirebaseExecute.h"
#include "game/ads/UMP_Admob.h"
#include "tests/support/FreshSave.h"

namespace zorv::test {

class SecondAdsTest : public ::testing::Test {
protected:
    ~SecondAdsTest() override {
        engine.RemoveSystem(services);
        engine::sdk::Services::Install({});
        FirebaseExecute::isFirebaseInitialized = false;
    }

    // Frames of 1/10 s; the services move with them.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.f + 0.5f); ++i) engine.Tick(0.1f);
    }
    // Runs until the consent flow has initialised the second SDK and released its modules.
    void RunUntilSdkReady() {
        for (int i = 0; i < 100 && !UMP_Admob::Instance().IsLoaded(); ++i) engine.Tick(0.1f);
        ASSERT_TRUE(UMP_Admob::Instance().IsLoaded());
    }

    engine::sdk::SimulatedSecondAdSdk& sdk() { return services.secondAds(); }

    int Count(std::string_view text) const {
        const auto& lines = log.Lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
    }
    // The line written right after the first one that equals `text`; empty when there is none.
    std::string LineAfter(std::string_view text) const {
        const auto& lines = log.Lines();
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].text == text) return lines[i + 1].text;
        return {};
    }
    bool HasError(std::string_view text) const {
        const auto errors = log.Errors();
        return std::find(errors.begin(), errors.end(), text) != errors.end();
    }
    bool HasEvent(const std::string& name) {
        const auto names = services.analytics().EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    engine::Engine engine;
    engine::sdk::SimulatedServices services;
    engine::ScopedFakeClock clock{engine::MakeLocalTime(2026, 3, 2, 9)};
    engine::LogCapture log;
    bool ready = [this] {
        FreshSave(1);
        FirebaseExecute::isFirebaseInitialized = true;  // the "ready only" analytics events go out
        engine::sdk::Services::Install(services.View());
        engine.AddSystem(services);
        return true;
    }();
};

}  // namespace zorv::test
