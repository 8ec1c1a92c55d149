#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sdk/SecondAdSdk.h"
#include "engine/ui/RawImage.h"
#include "game/foundation/MonoBase.h"

// A panel showing one native advertisement of the second ad SDK: each time it is enabled it
// asks for one, and when it has arrived puts its picture into the icon and swaps the loading
// panel for the content panel. The hand-over to the interface waits for the panel's frame, so
// it happens on the main thread and only while the panel is enabled.
class AdsNative : public Pellan::MonoBase {
public:
    // --- set in the scene; an empty unit is taken from the service settings ---
    std::string AdUnitId;
    engine::Ref<engine::RawImage> Icon;
    engine::Ref<engine::GameObject> ContentPanel;
    engine::Ref<engine::GameObject> LoadingPanel;

    // An advertisement has arrived and waits to be shown.
    bool nativeAdLoaded = false;
    std::shared_ptr<engine::sdk::NativeAd> nativeAd;

    void OnEnable() override;
    void Update() override;

    void RequestNativeAd();
};
