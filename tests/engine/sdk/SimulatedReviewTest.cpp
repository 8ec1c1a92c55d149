/*
 * Exercises the simulated review service, which works in two steps: a request yields a ticket
 * through a callback, and launching with that ticket runs the flow. Both replies come from
 * Advance, and a quota limits how many launches show a card.
 */
#include "engine/sdk/SimulatedReview.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace engine::sdk;

// Runs request then launch the way the rating prompt does, recording the replies.
struct ReviewFixture : ::testing::Test {
    ReviewFixture() : review({.requestDelay = 0.3, .flowDuration = 2.0, .quota = 1}) {
        review.ReviewRequestedCallback += [this](std::optional<ReviewInfo> info, ServiceError e) {
            replies.push_back("requested:" + e.value_or("ok"));
            // Kept so that a test can launch with it; a failed request leaves it empty.
            ticket = info;
        };
        review.ReviewFinishedCallback += [this](ServiceError e) { replies.push_back("finished:" + e.value_or("ok")); };
    }
    SimulatedReview review;
    std::vector<std::string> replies;
    std::optional<ReviewInfo> ticket;
};

TEST_F(ReviewFixture, RequestThenLaunchShowsOneCardForTheFlowsDuration) {
    review.RequestReviewFlow();
    review.Advance(0.3);
    ASSERT_TRUE(ticket);
    review.LaunchReviewFlow(*ticket);
    EXPECT_TRUE(review.IsFlowRunning());
    review.Advance(1.9);
    EXPECT_EQ(replies, (std::vector<std::string>{"requested:ok"}));
    review.Advance(0.1);
    EXPECT_EQ(replies, (std::vector<std::string>{"requested:ok", "finished:ok"}));
    EXPECT_EQ(review.CardsShown(), 1);
    EXPECT_FALSE(review.IsFlowRunning());

    review.LaunchReviewFlow(*ticket);  // a ticket is good for one launch
    review.Advance(0.0);
    EXPECT_EQ(replies.back(), "finished:invalid review info");
}

TEST_F(ReviewFixture, PastTheQuotaTheFlowEndsAtOnceWithoutACard) {
    // The quota is one, so only the first round shows a card. That card still has 1.7 of its 2.0
    // left when the second round launches, so the "finished:ok" seen after the loop belongs to the
    // second. Advancing by 5.0 ends the first card and brings the replies to four.
    for (int i = 0; i < 2; ++i) {
        review.RequestReviewFlow();
        review.Advance(0.3);
        review.LaunchReviewFlow(*ticket);
        review.Advance(0.0);
    }
    EXPECT_EQ(replies.back(), "finished:ok");
    EXPECT_EQ(review.CardsShown(), 1);
    review.Advance(5.0);
    EXPECT_EQ(replies.size(), 4u);
}

TEST_F(ReviewFixture, AFailedRequestHandsOutNoTicket) {
    review.FailNextRequest("service unavailable");
    review.RequestReviewFlow();
    review.Advance(1.0);
    EXPECT_EQ(replies, (std::vector<std::string>{"requested:service unavailable"}));
    EXPECT_FALSE(ticket);
}

}  // namespace
