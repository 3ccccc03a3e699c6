// The ads service as the game sees it: rewarded videos and interstitials from two networks
// ("Kestrel", the default, and "PloverAds", the fallback), and a banner. A platform's ad SDK sits
// behind this interface; the desktop build and headless runs use HouseAds, which shows the game's
// own full-screen cards with the timings of a real network (readiness after a load delay, a
// countdown, skip and close).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vortex {

class Input;

enum class AdKind { Rewarded, Interstitial };

/// What a show request did.
enum class AdShowResult { Shown, NotReady, Error };

namespace AdNetworkName {
inline constexpr std::string_view Kestrel = "Kestrel";
inline constexpr std::string_view PloverAds = "PloverAds";
}  // namespace AdNetworkName

class AdsService {
public:
    /// A rewarded video ended (completed or skipped): the network's name and the placement.
    using RewardedHandler = std::function<void(std::string_view network, std::string_view placement)>;
    using ClosedHandler = std::function<void()>;

    virtual ~AdsService() = default;

    /// Starts the service itself; networks are started one by one afterwards.
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    virtual void InitialiseNetwork(std::string_view network) = 0;
    virtual bool IsNetworkInitialised(std::string_view network) const = 0;
    /// The network that serves rewarded videos first.
    virtual std::string_view DefaultRewardedNetwork() const { return AdNetworkName::Kestrel; }

    /// True when the network has an ad of that kind loaded and can show it now.
    virtual bool IsReady(std::string_view network, AdKind kind) const = 0;
    /// Asks the network to load an ad of that kind (nothing when one is loading or ready).
    virtual void Load(std::string_view network, AdKind kind) = 0;
    /// Shows a loaded ad. Error: an unknown or unstarted network, or an ad already on screen.
    virtual AdShowResult Show(std::string_view network, AdKind kind, std::string_view placement) = 0;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool BannerShown() const = 0;

    /// Whether ads may be tailored to the player (their consent).
    virtual void SetPersonalisedAds(bool allowed) = 0;
    virtual bool PersonalisedAds() const = 0;
    /// Whether networks load their next ad by themselves after each show.
    virtual void SetAutoLoad(bool on) = 0;
    virtual bool AutoLoad() const = 0;

    /// The handlers of rewarded videos; owner is whoever set them (ClearRewardedListener forgets
    /// them only if they are still that owner's).
    void SetRewardedListener(const void* owner, RewardedHandler completed, RewardedHandler skipped);
    void ClearRewardedListener(const void* owner);
    /// The handler called when an interstitial closes.
    void SetInterstitialListener(const void* owner, ClosedHandler closed);
    void ClearInterstitialListener(const void* owner);

    /// Called each frame before the interface step with the frame's real seconds. Returns true
    /// while an ad covers the game's screen: the frame's presses then belong to the ad.
    virtual bool Update(float realSeconds, Input& input) = 0;

protected:
    void RewardedCompleted(std::string_view network, std::string_view placement);
    void RewardedSkipped(std::string_view network, std::string_view placement);
    void InterstitialClosed();

private:
    const void* rewardedOwner_ = nullptr;
    RewardedHandler completed_;
    RewardedHandler skipped_;
    const void* interstitialOwner_ = nullptr;
    ClosedHandler closed_;
};

}  // namespace vortex
