/*
 * Exercises the simulated analytics service: event logging, the dependency check, remote values
 * and messages. Logging takes effect inside the call, while the dependency and fetch replies come
 * out of Advance, which moves simulated time forward. The tests with delays therefore subscribe
 * first, start the work, then advance in steps on both sides of the delay to show that nothing
 * arrives early. The free parsing functions are checked apart from the service, with a table of
 * texts.
 */
#include "engine/sdk/SimulatedAnalytics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine::sdk;

TEST(SimulatedAnalytics, RecordsEventsWithTheirParametersAndWhetherCollected) {
    SimulatedAnalytics analytics;
    // Logged before collection is switched on, this event is still recorded, with collected false.
    // The flag belongs to the moment of logging, so enabling collection on the next line does not
    // change it.
    analytics.LogEvent("Play_2_15");
    analytics.SetCollectionEnabled(true);
    // Spelling out the integer type fixes which alternative the parameter's variant holds.
    // Variants compare equal only when they hold the same alternative, so a double 13 would fail
    // the comparison below.
    analytics.LogEvent("WatchAds", {{"AdsSuccess", std::int64_t{13}}});
    analytics.LogEvent("ad_impression", {{"value", 0.0125}, {"currency", std::string("USD")}});

    const auto& events = analytics.Events();
    // ASSERT rather than EXPECT, because the indexing below would run past the end if an event
    // were missing.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"Play_2_15", "WatchAds", "ad_impression"}));
    EXPECT_TRUE(events[0].parameters.empty());
    EXPECT_FALSE(events[0].collected);
    EXPECT_EQ(events[1].parameters, (std::vector<AnalyticsParameter>{{"AdsSuccess", std::int64_t{13}}}));
    EXPECT_TRUE(events[1].collected);
    EXPECT_EQ(std::get<double>(events[2].parameters[0].value), 0.0125);
    EXPECT_EQ(std::get<std::string>(events[2].parameters[1].value), "USD");
}

TEST(SimulatedAnalytics, FailingLoggingThrowsAndRecordsNothing) {
    SimulatedAnalytics analytics;
    analytics.FailLogging("analytics is broken");
    EXPECT_THROW(analytics.LogEvent("i_inter"), std::runtime_error);
    // Passing nullopt clears the failure. The single entry checked afterwards then comes from the
    // second call, which shows that the throwing one left nothing behind.
    analytics.FailLogging(std::nullopt);
    analytics.LogEvent("i_inter");
    EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"i_inter"}));
}

TEST(SimulatedAnalytics, DependencyCheckAnswersAfterItsDelayWithTheStatusSet) {
    SimulatedAnalytics analytics({.dependencyDelay = 0.3});
    std::vector<DependencyStatus> seen;
    analytics.DependenciesCallback += [&](DependencyStatus s) { seen.push_back(s); };
    analytics.SetDependencyStatus(DependencyStatus::UnavailableMissing);
    analytics.CheckAndFixDependencies();
    // At 0.2 of the 0.3 delay there is no answer yet; the further 0.1 completes it.
    analytics.Advance(0.2);
    EXPECT_TRUE(seen.empty());
    analytics.Advance(0.1);
    EXPECT_EQ(seen, (std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing}));
    EXPECT_STREQ(DependencyStatusName(seen[0]), "UnavailableMissing");
}

TEST(SimulatedAnalytics, RemoteValuesReadDefaultsUntilAFetchIsActivated) {
    SimulatedAnalytics analytics({.fetchDelay = 0.5});
    std::vector<std::string> fetches;
    // An empty ServiceError means success, so it is recorded as "ok" and a failure as its text.
    analytics.RemoteFetchedCallback += [&](ServiceError e) { fetches.push_back(e.value_or("ok")); };
    // The keys cover three cases: TimeShowInter has both a default and a server value, Chapter2
    // only a default, and Rate only a server value.
    analytics.SetRemoteDefaults({{"TimeShowInter", "30"}, {"Chapter2", "off"}});
    analytics.SetServerValues({{"TimeShowInter", "45"}, {"Rate", "true"}});

    EXPECT_EQ(analytics.RemoteInt("TimeShowInter"), 30);
    EXPECT_EQ(analytics.RemoteSourceOf("TimeShowInter"), RemoteSource::Default);
    // Rate has no default, so until a fetch is activated its source is Static and it reads as
    // false.
    EXPECT_EQ(analytics.RemoteSourceOf("Rate"), RemoteSource::Static);
    EXPECT_FALSE(analytics.RemoteBool("Rate"));

    analytics.FailNextFetch("timeout");
    analytics.FetchAndActivateRemote();
    analytics.Advance(1.0);
    EXPECT_EQ(analytics.RemoteInt("TimeShowInter"), 30) << "a failed fetch activates nothing";

    // The failure was used up by the first fetch. This one needs 0.5, so the old value 30 still
    // reads at 0.4 and 45 appears after the last 0.1.
    analytics.FetchAndActivateRemote();
    analytics.Advance(0.4);
    EXPECT_EQ(analytics.RemoteInt("TimeShowInter"), 30);
    analytics.Advance(0.1);
    EXPECT_EQ(fetches, (std::vector<std::string>{"timeout", "ok"}));
    EXPECT_EQ(analytics.RemoteInt("TimeShowInter"), 45);
    EXPECT_EQ(analytics.RemoteSourceOf("TimeShowInter"), RemoteSource::Remote);
    EXPECT_TRUE(analytics.RemoteBool("Rate"));
    EXPECT_EQ(analytics.RemoteString("Chapter2"), "off") << "a default the server lacks still stands";
    EXPECT_EQ(analytics.RemoteString("missing"), "");
}

struct ParseCase {
    const char* text;
    bool asBool;
    std::int64_t asInt;
    double asDouble;
};

TEST(RemoteValueParsing, ReadsTextAsEachType) {
    // Boolean reading matches words without regard to case and is not a nonzero test: "1" is true
    // but "-42" is false. Integer reading accepts "3.0" as 3 and "1e3" as 1000, yet gives 0 for
    // "2.5" instead of cutting it to 2. Trailing letters, as in "12abc", make the whole text
    // unreadable, and "nan" reads as 0.
    const ParseCase cases[] = {
        {"", false, 0, 0.0},    {"1", true, 1, 1.0},      {"0", false, 0, 0.0},         {"TRUE", true, 0, 0.0},
        {"yes", true, 0, 0.0},  {"off", false, 0, 0.0},   {"-42", false, -42, -42.0},   {"3.0", false, 3, 3.0},
        {"2.5", false, 0, 2.5}, {"12abc", false, 0, 0.0}, {"1e3", false, 1000, 1000.0}, {"nan", false, 0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRemoteBool(c.text), c.asBool) << c.text;
        EXPECT_EQ(ParseRemoteInt(c.text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(ParseRemoteDouble(c.text), c.asDouble) << c.text;
    }
}

TEST(SimulatedAnalytics, MessagingDeliversTheTokenOnceAndMessagesOnlyAfterRegistering) {
    SimulatedAnalytics analytics({.token = "tok-1"});
    std::vector<std::string> tokens, messages;
    analytics.TokenReceivedCallback += [&](const std::string& t) { tokens.push_back(t); };
    analytics.MessageReceivedCallback += [&](const RemoteMessage& m) { messages.push_back(m.data.at("body")); };

    // Sent before registering, this message is dropped, not held: it is still absent after the
    // final Advance.
    analytics.DeliverMessage({"server", {{"body", "before"}}});
    analytics.RegisterForMessages();
    // Registering again must not produce a second token reply.
    analytics.RegisterForMessages();
    analytics.DeliverMessage({"server", {{"body", "after"}}});
    analytics.Advance(1.0);
    EXPECT_EQ(tokens, (std::vector<std::string>{"tok-1"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"after"}));
}

}  // namespace
