#pragma once

#include <optional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/sdk/Review.h"
#include "engine/ui/Image.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

// The rating prompt between a level's end and the end popup, offered until it is answered once
// in any way. Five stars also ask the platform for its in-app review.
class PopupRate : public Pellan::SingletonGame<PopupRate> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    engine::Ref<engine::GameObject> ButtonNoThanks;
    // The five star buttons' images, lit up to the one chosen.
    std::vector<engine::Ref<engine::Image>> StarList;

    static constexpr float NoThanksDelay = 3.f;
    static constexpr float HideDelay = 0.3f;

    // Does nothing once the prompt was answered. `type` is the end the win popup shows after.
    void Show(GameEnum::EndGameType type);
    // 1 to 5; 5 asks for the review. The prompt closes 0.3 s later.
    void OnClickStar(int star);
    // Answered: closes at once and opens the win popup with the remembered end.
    void Hide();
    void OnClickExit();
    void StartRequestReview();

    void OnDestroy() override;

    // --- state, read by tests ---
    GameEnum::EndGameType Type() const { return _type; }

private:
    engine::Routine ShowNoThanksLater();
    engine::Routine HideLater();
    void LightStars(int star);
    void OnReviewRequested(const std::optional<engine::sdk::ReviewInfo>& info, const engine::sdk::ServiceError& error);
    void OnReviewFinished();
    void Unsubscribe();

    GameEnum::EndGameType _type = GameEnum::EndGameType::Win;
    // The review service asked and the ticket it handed out, while a request runs.
    engine::sdk::Review* _review = nullptr;
    std::optional<engine::sdk::ReviewInfo> _reviewInfo;
    bool _isRequesting = false;
    engine::ListenerId _requestedListener = 0;
    engine::ListenerId _finishedListener = 0;
};
