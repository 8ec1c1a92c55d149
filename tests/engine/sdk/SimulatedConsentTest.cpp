/*
 * Exercises the simulated consent service through its usual sequence: request an info update, then
 * load and show the form if consent is required, then answer it. Replies come from Advance, so a
 * test steps time after each request before reading the status. Ads may be requested when consent
 * is not required or has been obtained. An accepted answer outlives later updates until
 * ResetConsent clears it.
 */
#include "engine/sdk/SimulatedConsent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine::sdk;

// The service under test is given this id and DebugRequest lists it by default, so the debug
// geography applies unless a test passes other devices.
constexpr const char* kDevice = "0123456789ABCDEF0123456789ABCDEF";

ConsentRequest DebugRequest(DebugGeography geography, std::vector<std::string> devices = {kDevice}) {
    ConsentRequest request;
    request.debug = ConsentDebugSettings{geography, std::move(devices)};
    return request;
}

// Records every reply of the service in arrival order.
struct ConsentFixture : ::testing::Test {
    // TEST_F constructs the fixture without arguments, so those tests run with the default
    // settings plus the device id. The prefixes let one list show the relative order of update and
    // form replies.
    explicit ConsentFixture(SimulatedConsent::Settings settings = {.deviceId = kDevice}) : consent(settings) {
        consent.InfoUpdateCallback += [this](ServiceError e) { replies.push_back("update:" + e.value_or("ok")); };
        consent.FormDismissedCallback += [this](ServiceError e) { replies.push_back("form:" + e.value_or("ok")); };
    }
    SimulatedConsent consent;
    std::vector<std::string> replies;
};

TEST_F(ConsentFixture, UpdateAnswersOnlyAfterItsDelay) {
    consent.RequestInfoUpdate(ConsentRequest{});
    // The update takes 0.5: at 0.4 the status is still Unknown and ads are refused, and the next
    // 0.1 delivers the reply.
    consent.Advance(0.4);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent.CanRequestAds());
    consent.Advance(0.1);
    EXPECT_EQ(replies, (std::vector<std::string>{"update:ok"}));
    EXPECT_EQ(consent.Status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(consent.CanRequestAds());
}

struct RegionCase {
    const char* name;
    bool deviceInEea;
    ConsentRequest request;
    ConsentStatus expected;
};

TEST(SimulatedConsent, RequiredFollowsDebugGeographyOnlyOnTestDevices) {
    // The debug geography replaces the real location only when this device is listed. A device
    // outside the area becomes Required with Eea, but stays NotRequired when only "FFFF" is
    // listed. Disabled also falls back to the real location, here inside the area.
    const RegionCase cases[] = {
        {"default request outside", false, ConsentRequest{}, ConsentStatus::NotRequired},
        {"default request inside", true, ConsentRequest{}, ConsentStatus::Required},
        {"debug area on test device", false, DebugRequest(DebugGeography::Eea), ConsentStatus::Required},
        {"debug outside on test device", true, DebugRequest(DebugGeography::NotEea), ConsentStatus::NotRequired},
        {"debug disabled", true, DebugRequest(DebugGeography::Disabled), ConsentStatus::Required},
        {"debug area, other device", false, DebugRequest(DebugGeography::Eea, {"FFFF"}), ConsentStatus::NotRequired},
    };
    for (const auto& c : cases) {
        // A new service for each row keeps one row's status from reaching the next.
        SimulatedConsent consent({.deviceInEea = c.deviceInEea, .deviceId = kDevice});
        consent.RequestInfoUpdate(c.request);
        consent.Advance(1.0);
        EXPECT_EQ(consent.Status(), c.expected) << c.name;
        // No form is answered here, so NotRequired is the only expected status that allows ads.
        EXPECT_EQ(consent.CanRequestAds(), c.expected == ConsentStatus::NotRequired) << c.name;
    }
}

TEST_F(ConsentFixture, RequiredFormWaitsForTheAnswerAndAcceptingAllowsAds) {
    consent.RequestInfoUpdate(DebugRequest(DebugGeography::Eea));
    consent.Advance(1.0);
    consent.LoadAndShowFormIfRequired();
    // A long wait shows that the form does not close by itself: it is still up and no form reply
    // has come.
    consent.Advance(10.0);
    EXPECT_TRUE(consent.IsFormShowing());
    EXPECT_EQ(replies, (std::vector<std::string>{"update:ok"}));

    consent.AnswerForm(true);
    EXPECT_EQ(replies.size(), 1u) << "the dismissal comes from the frame, not from inside the answer";
    // A frame of zero length is enough to deliver the pending dismissal.
    consent.Advance(0.0);
    EXPECT_EQ(replies, (std::vector<std::string>{"update:ok", "form:ok"}));
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(consent.CanRequestAds());

    // The answer is kept: the next update finds consent obtained and no form shows.
    consent.RequestInfoUpdate(DebugRequest(DebugGeography::Eea));
    consent.Advance(1.0);
    consent.LoadAndShowFormIfRequired();
    consent.Advance(1.0);
    EXPECT_EQ(consent.FormsShown(), 1);
    // The second update's reply came after the first "form:ok", so finding "form:ok" last proves
    // that the second form request was answered too, although no new form was shown.
    EXPECT_EQ(replies.back(), "form:ok");
    EXPECT_TRUE(consent.CanRequestAds());
}

TEST_F(ConsentFixture, DecliningClosesWithoutErrorAndStillNoAds) {
    consent.RequestInfoUpdate(DebugRequest(DebugGeography::Eea));
    consent.Advance(1.0);
    consent.LoadAndShowFormIfRequired();
    // Declining is an answer, not a failure: the dismissal carries no error, but the status stays
    // Required.
    consent.AnswerForm(false);
    consent.Advance(0.0);
    EXPECT_EQ(replies.back(), "form:ok");
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);
    EXPECT_FALSE(consent.CanRequestAds());
    consent.AnswerForm(true);  // no form shows any more
    consent.Advance(1.0);
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_FALSE(consent.CanRequestAds());
}

TEST_F(ConsentFixture, ErrorsReachTheirCallbacks) {
    consent.LoadAndShowFormIfRequired();  // before any update
    consent.FailNextUpdate("no network");
    consent.RequestInfoUpdate(ConsentRequest{});
    consent.Advance(1.0);
    // The early form request is refused with an error reply, and the failed update leaves the
    // status Unknown.
    EXPECT_EQ(replies, (std::vector<std::string>{"form:consent information was not updated", "update:no network"}));
    EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);

    replies.clear();
    consent.RequestInfoUpdate(DebugRequest(DebugGeography::Eea));  // the failure was for one update only
    consent.Advance(1.0);
    consent.FailNextForm("form failed to load");
    consent.LoadAndShowFormIfRequired();
    consent.Advance(1.0);
    EXPECT_EQ(replies, (std::vector<std::string>{"update:ok", "form:form failed to load"}));
    EXPECT_FALSE(consent.IsFormShowing());
}

TEST_F(ConsentFixture, FormAskedFromTheUpdateReplyClosesInTheSameFrameWhenNotRequired) {
    // Added beside the fixture's recorder, this handler calls the service again while Advance is
    // still delivering a reply, so the service has to accept calls from its own callbacks.
    consent.InfoUpdateCallback += [this](ServiceError e) {
        if (!e) consent.LoadAndShowFormIfRequired();
    };
    ConsentRequest request;
    request.tagForUnderAgeOfConsent = true;
    consent.RequestInfoUpdate(request);
    consent.Advance(1.0);  // 0.5 s update, then 0.25 s for the form that is not needed
    EXPECT_EQ(replies, (std::vector<std::string>{"update:ok", "form:ok"}));
    EXPECT_EQ(consent.FormsShown(), 0);
    EXPECT_TRUE(consent.LastRequest().tagForUnderAgeOfConsent);
    EXPECT_FALSE(consent.LastRequest().debug);
}

TEST_F(ConsentFixture, ResetForgetsTheAnswer) {
    consent.RequestInfoUpdate(DebugRequest(DebugGeography::Eea));
    consent.Advance(1.0);
    consent.LoadAndShowFormIfRequired();
    consent.AnswerForm(true);
    // Resetting takes back permission at once. The next update then gives Required, where a kept
    // answer would have given Obtained.
    consent.ResetConsent();
    EXPECT_FALSE(consent.CanRequestAds());
    consent.RequestInfoUpdate(DebugRequest(DebugGeography::Eea));
    consent.Advance(1.0);
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);
}

}  // namespace
