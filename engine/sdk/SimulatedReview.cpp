/*
 * Hands out tickets and takes them back: a request that succeeds answers with a new ReviewInfo,
 * and a launch must present one still in _tickets.
 */
#include "engine/sdk/SimulatedReview.h"

namespace engine::sdk {

void SimulatedReview::RequestReviewFlow() {
    ServiceError error = std::exchange(_nextRequestError, std::nullopt);
    _timeline.After(_settings.requestDelay, [this, error] {
        if (error) {
            ReviewRequestedCallback(std::nullopt, error);
            return;
        }
        const ReviewInfo info{++_nextTicket};
        _tickets.insert(info.id);
        ReviewRequestedCallback(info, std::nullopt);
    });
}

void SimulatedReview::LaunchReviewFlow(const ReviewInfo& info) {
    // The erase both checks the ticket and uses it up, even when the quota then prevents a card.
    if (_tickets.erase(info.id) == 0) {
        _timeline.After(0.0, [this] { ReviewFinishedCallback(std::string("invalid review info")); });
        return;
    }
    // With a quota of 1 the second valid launch finishes without an error, and _flowRunning stays
    // false.
    if (_cardsShown >= _settings.quota) {
        _timeline.After(0.0, [this] { ReviewFinishedCallback(std::nullopt); });
        return;
    }
    ++_cardsShown;
    _flowRunning = true;
    _timeline.After(_settings.flowDuration, [this] {
        _flowRunning = false;
        ReviewFinishedCallback(std::nullopt);
    });
}

}  // namespace engine::sdk
