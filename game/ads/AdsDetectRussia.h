#pragma once

#include <string>

#include "game/foundation/SingletonGame.h"

// Finds out once per install where the player is: the country code comes from a geolocation
// service and is kept in the profile. In one region the mediation SDK serves the app-open
// advertisement and the end-of-level popups show its medium rectangle.
class AdsDetectRussia : public Pellan::SingletonGame<AdsDetectRussia> {
public:
    // The stored country code is exactly "RU" or "ru".
    static bool IsRussia();

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // In the region: once the mediation SDK is initialised, its region set-up and app-open ad.
    void LoadAdsFromRussia();

private:
    // The endpoint asked: ZORV_GEOLOCATION_URL when set (empty: no check), else the settings'.
    static std::string GeolocationUrl();

    void RequestCountry();
    void OnReply(const std::string& text);
};
