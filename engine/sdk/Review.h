#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Callback.h"
#include "engine/sdk/ServiceError.h"

namespace engine::sdk {

// A ticket for one launch of the review flow, handed out by a successful request.
struct ReviewInfo {
    std::uint64_t id = 0;
};

// The platform's in-app review: request the flow, then launch it with the ticket. The
// platform decides whether the player actually sees a review card; the game is never told.
class Review {
public:
    virtual ~Review() = default;

    // Answered by ReviewRequestedCallback with a ticket, or with an error and no ticket.
    virtual void RequestReviewFlow() = 0;
    // Answered by ReviewFinishedCallback once the flow ends (an error for a ticket that is
    // unknown or already used).
    virtual void LaunchReviewFlow(const ReviewInfo& info) = 0;

    Callback<std::optional<ReviewInfo>, ServiceError> ReviewRequestedCallback;
    Callback<ServiceError> ReviewFinishedCallback;
};

}  // namespace engine::sdk
