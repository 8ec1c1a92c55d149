#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/SecondAdSdk.h"
#include "game/foundation/SingletonGame.h"

// The collapsible banner of the second ad SDK at the bottom of the win and lose popups. A
// banner that fails to load calls the callback it was created with, by which the popups fall
// back to the mediation SDK's medium rectangle.
class AdsBannerAdmob : public Pellan::SingletonGame<AdsBannerAdmob> {
public:
    // --- set in the scene; an empty unit is taken from the service settings ---
    bool IsOff = false;  // declared; nothing reads it
    bool IsCollapsible = true;
    std::string BannerUnitId;

    // Declared; never raised.
    std::function<void()> OnCollapsibleFail;

    // A new view (the old one destroyed) whose load failure calls `loadFailed`.
    void CreateBannerView(std::function<void()> loadFailed);
    // Loads a banner into the view, creating it with `loadFailed` when there is none; an
    // existing view keeps the callback it was created with.
    void LoadCollapsibleBanner(std::function<void()> loadFailed);
    void ShowAd();
    void HideAd();
    void DestroyAd();

    // --- for tests ---
    bool HasBannerView() const { return static_cast<bool>(_bannerView); }

private:
    void Subscribe(engine::sdk::BannerView& view, std::function<void()> loadFailed);

    std::shared_ptr<engine::sdk::BannerView> _bannerView;
};
