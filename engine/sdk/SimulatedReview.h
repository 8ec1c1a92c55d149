#pragma once

#include <set>
#include <string>
#include <utility>

#include "engine/sdk/Review.h"
#include "engine/sdk/SimulatedTimeline.h"

namespace engine::sdk {

// An in-app review that counts the cards it would show. Like the real one it has a quota:
// launches past it end normally without a card.
class SimulatedReview final : public Review {
public:
    struct Settings {
        double requestDelay = 0.3;  // seconds until a request answers
        double flowDuration = 2.0;  // seconds a launched flow lasts
        int quota = 1;              // cards shown at most
    };

    SimulatedReview() : SimulatedReview(Settings{}) {}
    explicit SimulatedReview(Settings settings) : _settings(settings) {}

    void RequestReviewFlow() override;
    void LaunchReviewFlow(const ReviewInfo& info) override;

    void Advance(double seconds) { _timeline.Advance(seconds); }

    // Test controls and records.
    void FailNextRequest(std::string message) { _nextRequestError = std::move(message); }
    int CardsShown() const { return _cardsShown; }
    bool IsFlowRunning() const { return _flowRunning; }

private:
    Settings _settings;
    SimulatedTimeline _timeline;
    ServiceError _nextRequestError;
    std::set<std::uint64_t> _tickets;
    std::uint64_t _nextTicket = 0;
    int _cardsShown = 0;
    bool _flowRunning = false;
};

}  // namespace engine::sdk
