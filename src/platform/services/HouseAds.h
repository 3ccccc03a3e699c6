// The local ads service: both networks show "house ads", full-screen cards that promote the game's
// own worlds and features, drawn by the window. Each network loads an ad of each kind for a short,
// configurable time and is not ready while loading, so the "nothing ready" and fallback paths
// happen for real. A rewarded card counts as watched after its countdown and closes by itself; its
// skip button ends it early without a reward. An interstitial shows a close button after a few
// seconds (and closes by itself a while later so nobody is stuck behind it). Headless runs use the
// same service and timings; a script presses the card's button like a player.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/services/AdsService.h"

#include <array>
#include <optional>

namespace vortex {

class HouseAds : public AdsService {
public:
    struct Timings {
        float loadSeconds = 2.0f;
        float rewardedSeconds = 5.0f;
        float interstitialCloseAfter = 3.0f;
        float interstitialClosesItself = 10.0f;
    };

    /// The ad on screen.
    struct ShownAd {
        std::string network;
        std::string placement;
        AdKind kind = AdKind::Rewarded;
        float elapsed = 0.0f;
        /// Which promotion the card shows (cycles through the game's own features).
        int promotion = 0;
    };

    /// The card's button (skip or close) in reference-screen pixels, origin bottom-left.
    static constexpr Vector2 kButtonCentre{1150.0f, 640.0f};
    static constexpr Vector2 kButtonSize{200.0f, 70.0f};
    static constexpr int kPromotionCount = 4;

    HouseAds() = default;
    explicit HouseAds(Timings timings) : timings_(timings) {}

    void Initialise() override { initialised_ = true; }
    bool IsInitialised() const override { return initialised_; }
    void InitialiseNetwork(std::string_view network) override;
    bool IsNetworkInitialised(std::string_view network) const override;

    bool IsReady(std::string_view network, AdKind kind) const override;
    void Load(std::string_view network, AdKind kind) override;
    AdShowResult Show(std::string_view network, AdKind kind, std::string_view placement) override;

    void ShowBanner() override { bannerShown_ = true; }
    void HideBanner() override { bannerShown_ = false; }
    bool BannerShown() const override { return bannerShown_ && initialised_; }

    void SetPersonalisedAds(bool allowed) override { personalised_ = allowed; }
    bool PersonalisedAds() const override { return personalised_; }
    void SetAutoLoad(bool on) override { autoLoad_ = on; }
    bool AutoLoad() const override { return autoLoad_; }

    bool Update(float realSeconds, Input& input) override;

    /// The card's button: skips a rewarded card (no reward) or closes an interstitial once its
    /// close button shows. Returns whether it did anything.
    bool PressButton();

    /// The ad on screen, if any (the window draws it).
    const std::optional<ShownAd>& Showing() const { return shown_; }
    /// Seconds left on the card's countdown (to the reward, or to the close button).
    float CountdownLeft() const;
    /// Whether the card's button is shown now (skip: always; close: after its delay).
    bool ButtonShown() const;
    bool ButtonSkips() const { return shown_ && shown_->kind == AdKind::Rewarded; }

    /// A network's load time from now on (tests and scripts make one slow or quick).
    void SetLoadSeconds(std::string_view network, float seconds);
    const Timings& GetTimings() const { return timings_; }

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        float loadLeft = 0.0f;
    };
    struct Network {
        std::string_view name;
        bool initialised = false;
        std::optional<float> loadSeconds;
        std::array<Slot, 2> slots;
    };

    static Network MakeNetwork(std::string_view name) {
        Network network;
        network.name = name;
        return network;
    }
    Network* Find(std::string_view name);
    const Network* Find(std::string_view name) const;
    void Close(bool completed);

    Timings timings_;
    std::array<Network, 2> networks_{MakeNetwork(AdNetworkName::Kestrel), MakeNetwork(AdNetworkName::PloverAds)};
    std::optional<ShownAd> shown_;
    int nextPromotion_ = 0;
    bool initialised_ = false;
    bool bannerShown_ = false;
    bool personalised_ = false;
    bool autoLoad_ = true;
};

}  // namespace vortex
