/*
 * Exercises the simulated attribution service, where Start divides two behaviours: events logged
 * earlier are held, later ones go straight to the sent list. Start needs a key given through Init,
 * and its outcome arrives through a callback once time is advanced. Ad revenue has its own start
 * call and does not share the holding rule.
 */
#include "engine/sdk/SimulatedAttribution.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace engine::sdk;

TEST(SimulatedAttribution, EventsBeforeStartAreHeldAndSentInOrderAtStart) {
    SimulatedAttribution attribution;
    attribution.Init("dev-key", "");
    attribution.LogEvent("funnel_first", {{"step", "1"}});
    attribution.LogEvent("funnel_second");
    EXPECT_TRUE(attribution.Events().empty());
    EXPECT_EQ(attribution.HeldEvents(), 2u);

    attribution.Start();
    // No Advance is needed: Start has already sent the two held events, so this one lands third.
    attribution.LogEvent("funnel_third", {{"level", "4"}});
    ASSERT_EQ(attribution.Events().size(), 3u);
    EXPECT_EQ(attribution.Events()[0].name, "funnel_first");
    EXPECT_EQ(attribution.Events()[0].values, (std::map<std::string, std::string>{{"step", "1"}}));
    EXPECT_EQ(attribution.Events()[2].name, "funnel_third");
    EXPECT_EQ(attribution.HeldEvents(), 0u);
}

TEST(SimulatedAttribution, StartAnswersWithConversionDataAfterItsDelayOnce) {
    SimulatedAttribution attribution({.conversionDelay = 1.0});
    std::vector<std::map<std::string, std::string>> data;
    attribution.ConversionDataCallback += [&](const auto& d) { data.push_back(d); };
    attribution.SetConversionData({{"status", "non-organic"}, {"campaign", "spring"}});
    attribution.Init("dev-key", "");
    attribution.Start();
    // The repeated Start must not schedule a second reply, which the size check of one confirms.
    attribution.Start();
    attribution.Advance(0.9);
    EXPECT_TRUE(data.empty());
    attribution.Advance(0.1);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].at("campaign"), "spring");
    EXPECT_EQ(attribution.DevKey(), "dev-key");
}

TEST(SimulatedAttribution, StartWithoutAKeyFailsAndKeepsHoldingEvents) {
    SimulatedAttribution attribution;
    std::vector<std::string> failures;
    attribution.ConversionFailedCallback += [&](const std::string& e) { failures.push_back(e); };
    attribution.LogEvent("funnel_first");
    // Init was not called, so there is no key. The failure comes through the callback, and the
    // held event stays held for a later start.
    attribution.Start();
    attribution.Advance(2.0);
    EXPECT_EQ(failures, (std::vector<std::string>{"no developer key"}));
    EXPECT_FALSE(attribution.IsStarted());
    EXPECT_EQ(attribution.HeldEvents(), 1u);
}

TEST(SimulatedAttribution, AdRevenueIsRecordedOnlyOnceItsModuleStarted) {
    SimulatedAttribution attribution;
    const AttributedRevenue impression{"network-a", "USD", 0.004, {{"placement", "inter"}}};
    // Revenue logged before its module starts is counted as dropped and not sent later, unlike
    // early events.
    attribution.LogAdRevenue(impression);
    attribution.StartAdRevenue();
    attribution.LogAdRevenue(impression);
    EXPECT_EQ(attribution.DroppedRevenues(), 1);
    ASSERT_EQ(attribution.Revenues().size(), 1u);
    EXPECT_EQ(attribution.Revenues()[0].revenue, 0.004);
    EXPECT_EQ(attribution.Revenues()[0].details.at("placement"), "inter");
}

}  // namespace
