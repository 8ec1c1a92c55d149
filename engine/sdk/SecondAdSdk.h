#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AppState.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

// A request for one advertisement; Extras are the network's extra parameters
// (e.g. "collapsible" = "bottom" for a banner that opens expanded).
struct AdRequest {
    std::map<std::string, std::string> Extras;
};

// What one impression paid, in millionths of the currency.
struct AdValue {
    std::int64_t ValueMicros = 0;
    std::string CurrencyCode;
};

// A loaded full-screen advertisement of the second SDK (app-open or interstitial). It shows
// once; after its close or a failed show it is of no more use and should be destroyed.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    Callback<const AdValue&> PaidCallback;
    Callback<> ImpressionRecordedCallback;
    Callback<> ClickedCallback;
    Callback<> FullScreenContentOpenedCallback;
    Callback<> FullScreenContentClosedCallback;
    Callback<const AdError&> FullScreenContentFailedCallback;

    virtual bool CanShowAd() const = 0;
    // Opened, impression recorded and paid follow, then closed; or failed, when it cannot show.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    // The response's description, for the logs.
    virtual std::string ResponseInfo() const = 0;
};

enum class BannerSize { Standard };
enum class BannerPosition { Bottom, Top };

// A banner view; loading it shows its advertisement unless the view is hidden.
class BannerView {
public:
    virtual ~BannerView() = default;

    Callback<> LoadedCallback;
    Callback<const AdError&> LoadFailedCallback;
    Callback<const AdValue&> PaidCallback;
    Callback<> ImpressionRecordedCallback;
    Callback<> ClickedCallback;
    Callback<> FullScreenContentOpenedCallback;
    Callback<> FullScreenContentClosedCallback;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;
};

// One image of a native advertisement, as RGBA8 pixels.
struct NativeAdImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
};

class NativeAd {
public:
    virtual ~NativeAd() = default;

    virtual std::string Headline() const = 0;
    virtual const std::vector<NativeAdImage>& ImageTextures() const = 0;
    // Tells the SDK which object shows the icon (clicks on it count); false when refused.
    virtual bool RegisterIconView(const GameObject& view) = 0;
    virtual void Destroy() = 0;
};

// The second ad SDK. Completions and events arrive on the main thread, from the frame.
class SecondAdSdk {
public:
    // Exactly one of the two is set on a normal completion; an SDK fault can leave both empty.
    using FullScreenAdLoaded = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;
    using NativeAdLoaded = std::function<void(std::shared_ptr<NativeAd>)>;
    using NativeAdFailed = std::function<void(const AdError&)>;

    virtual ~SecondAdSdk() = default;

    // Raised when the app goes to the background or comes back.
    Callback<AppStateKind> AppStateChangedCallback;

    virtual void Initialize(std::function<void()> completed) = 0;
    virtual void LoadAppOpenAd(const std::string& unit, const AdRequest& request, FullScreenAdLoaded completed) = 0;
    virtual void LoadInterstitialAd(const std::string& unit, const AdRequest& request,
                                    FullScreenAdLoaded completed) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, BannerSize size,
                                                         BannerPosition position) = 0;
    virtual void LoadNativeAd(const std::string& unit, const AdRequest& request, NativeAdLoaded loaded,
                              NativeAdFailed failed) = 0;
    // Runs `fn` on the main thread, at the next frame.
    virtual void RunOnMainThread(std::function<void()> fn) = 0;
};

}  // namespace engine::sdk
