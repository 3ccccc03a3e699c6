/*
 * Holds one listener slot for rewarded ads and a separate one for interstitials, each tagged with
 * an owner, and passes an ad's outcome to the handler stored at that moment.
 */
#include "platform/services/AdsService.h"

#include <utility>

namespace vortex {

void AdsService::SetRewardedListener(const void* owner, RewardedHandler completed, RewardedHandler skipped) {
    // A new owner simply replaces the previous one; the pointer serves here as an identity to
    // compare.
    rewardedOwner_ = owner;
    completed_ = std::move(completed);
    skipped_ = std::move(skipped);
}

void AdsService::ClearRewardedListener(const void* owner) {
    // If A registers, then B, a late clear from A finds B's pointer here and leaves B's handlers
    // in place.
    if (rewardedOwner_ != owner) return;
    rewardedOwner_ = nullptr;
    completed_ = nullptr;
    skipped_ = nullptr;
}

void AdsService::SetInterstitialListener(const void* owner, ClosedHandler closed) {
    interstitialOwner_ = owner;
    closed_ = std::move(closed);
}

void AdsService::ClearInterstitialListener(const void* owner) {
    if (interstitialOwner_ != owner) return;
    interstitialOwner_ = nullptr;
    closed_ = nullptr;
}

// Copies first: a handler may set or clear the listeners while it runs.
void AdsService::RewardedCompleted(std::string_view network, std::string_view placement) {
    if (RewardedHandler handler = completed_) handler(network, placement);
}

void AdsService::RewardedSkipped(std::string_view network, std::string_view placement) {
    if (RewardedHandler handler = skipped_) handler(network, placement);
}

void AdsService::InterstitialClosed() {
    // With no handler set, the copy tests false and the event is dropped.
    if (ClosedHandler handler = closed_) handler();
}

}  // namespace vortex
