/*
 * Plays the part of the ad networks with timers. Load starts a slot's wait, Update runs it down
 * and marks the slot ready, and Show spends the ready slot and puts a card in shown_, of which
 * there is one for both networks. Update then ages that card until a press or its time limit leads
 * to Close, which reports the outcome. Load needs InitialiseNetwork first, and Show needs
 * Initialise as well.
 */
#include "platform/services/HouseAds.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace vortex {
namespace {

std::size_t SlotOf(AdKind kind) { return kind == AdKind::Rewarded ? 0 : 1; }

// Edges count as inside: with the centre at (1150, 640) and a size of 200 by 70, x runs from 1050
// to 1250 and y from 605 to 675.
bool InsideButton(Vector2 at) {
    return std::abs(at.x - HouseAds::kButtonCentre.x) <= HouseAds::kButtonSize.x * 0.5f &&
           std::abs(at.y - HouseAds::kButtonCentre.y) <= HouseAds::kButtonSize.y * 0.5f;
}

}  // namespace

HouseAds::Network* HouseAds::Find(std::string_view name) {
    for (Network& network : networks_) {
        if (network.name == name) return &network;
    }
    return nullptr;
}

const HouseAds::Network* HouseAds::Find(std::string_view name) const {
    return const_cast<HouseAds*>(this)->Find(name);
}

void HouseAds::InitialiseNetwork(std::string_view name) {
    Network* network = Find(name);
    if (!network || network->initialised) return;
    network->initialised = true;
    Load(name, AdKind::Rewarded);
    Load(name, AdKind::Interstitial);
}

bool HouseAds::IsNetworkInitialised(std::string_view name) const {
    const Network* network = Find(name);
    return network && network->initialised;
}

bool HouseAds::IsReady(std::string_view name, AdKind kind) const {
    const Network* network = Find(name);
    return initialised_ && network && network->initialised && network->slots[SlotOf(kind)].ready;
}

void HouseAds::Load(std::string_view name, AdKind kind) {
    Network* network = Find(name);
    if (!network || !network->initialised) return;
    Slot& slot = network->slots[SlotOf(kind)];
    if (slot.ready || slot.loading) return;
    slot.loading = true;
    // Read once as the load starts, so a later SetLoadSeconds leaves a load already under way
    // alone.
    slot.loadLeft = network->loadSeconds.value_or(timings_.loadSeconds);
    // A time of zero or less makes the ad ready at once, without waiting for an Update.
    if (slot.loadLeft <= 0.0f) {
        slot.loading = false;
        slot.ready = true;
    }
}

AdShowResult HouseAds::Show(std::string_view name, AdKind kind, std::string_view placement) {
    Network* network = Find(name);
    if (!initialised_ || !network || !network->initialised || shown_) return AdShowResult::Error;
    Slot& slot = network->slots[SlotOf(kind)];
    if (!slot.ready) return AdShowResult::NotReady;
    // The slot is spent here and stays empty until another Load, which Close makes when auto-load
    // is on.
    slot.ready = false;
    shown_ = ShownAd{std::string(network->name), std::string(placement), kind, 0.0f, nextPromotion_};
    nextPromotion_ = (nextPromotion_ + 1) % kPromotionCount;
    return AdShowResult::Shown;
}

void HouseAds::SetLoadSeconds(std::string_view name, float seconds) {
    if (Network* network = Find(name)) network->loadSeconds = seconds;
}

float HouseAds::CountdownLeft() const {
    if (!shown_) return 0.0f;
    const float end = shown_->kind == AdKind::Rewarded ? timings_.rewardedSeconds : timings_.interstitialCloseAfter;
    return std::max(0.0f, end - shown_->elapsed);
}

bool HouseAds::ButtonShown() const {
    if (!shown_) return false;
    return shown_->kind == AdKind::Rewarded || shown_->elapsed >= timings_.interstitialCloseAfter;
}

bool HouseAds::PressButton() {
    if (!ButtonShown()) return false;
    // Pressing the button on a rewarded card is a skip, so only an interstitial counts as
    // completed.
    Close(/*completed=*/shown_->kind == AdKind::Interstitial);
    return true;
}

// The card goes first, then its listener hears of it: a handler may ask for the next ad at once.
void HouseAds::Close(bool completed) {
    // Copied because the reset destroys the card, while its network, kind and placement are needed
    // below.
    const ShownAd ad = *shown_;
    shown_.reset();
    if (autoLoad_) Load(ad.network, ad.kind);
    if (ad.kind == AdKind::Interstitial) {
        InterstitialClosed();
    } else if (completed) {
        RewardedCompleted(ad.network, ad.placement);
    } else {
        RewardedSkipped(ad.network, ad.placement);
    }
}

bool HouseAds::Update(float realSeconds, Input& input) {
    for (Network& network : networks_) {
        for (Slot& slot : network.slots) {
            if (!slot.loading) continue;
            // Slots run down before the card is handled, so a reload started by Close in this
            // frame begins counting in the next one.
            slot.loadLeft -= realSeconds;
            if (slot.loadLeft <= 0.0f) {
                slot.loading = false;
                slot.ready = true;
            }
        }
    }
    if (!shown_) return false;
    // The press of this frame belongs to the card, whatever it hits.
    if ((input.PointerWentDownAnywhere() && InsideButton(input.PointerPosition())) || input.BackWentDown()) {
        PressButton();
    }
    // Tested again because the press may have closed the card, or a handler may have shown a new
    // one.
    if (shown_) {
        shown_->elapsed += realSeconds;
        if (shown_->kind == AdKind::Rewarded && shown_->elapsed >= timings_.rewardedSeconds) {
            Close(/*completed=*/true);
        } else if (shown_->kind == AdKind::Interstitial && shown_->elapsed >= timings_.interstitialClosesItself) {
            Close(/*completed=*/true);
        }
    }
    // Taken even if the card has just closed, so the press that closed it is not left for the
    // screen behind.
    input.TakePress();
    input.TakeBack();
    return true;
}

}  // namespace vortex
