/*
 * Paints the local service's ads over the frame in a fixed 1280 by 720 space with y running down,
 * reading the service's state afresh on each call and changing nothing in it. PaintAds chooses
 * between the full-screen card and the bottom strip, and the card wins when both are up. Within a
 * card, the order of the calls is the layering: background first, then picture and texts, then the
 * countdown or button on top.
 */
#include "AdPainter.h"

#include "SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/UIText.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace vortex::app {
namespace {

constexpr float kW = 1280.0f;
constexpr float kH = 720.0f;
// The strip's contents sit at fixed offsets worked out for this height: the tag leaves 12 above
// and below its 32, and the centre line is at 28. A new height needs those offsets changed too.
constexpr float kBannerHeight = 56.0f;

struct Promotion {
    // A key for Translate, not text to be shown as it stands.
    std::string_view term;
    std::string_view picture;
    Color top;
    Color bottom;
};

// One card per promotion, in the order the service cycles through them.
constexpr std::array<Promotion, HouseAds::kPromotionCount> kPromotions{{
    {"houseAd1", "World2", {0.10f, 0.22f, 0.42f, 1.0f}, {0.02f, 0.05f, 0.14f, 1.0f}},
    {"houseAd2", "World3", {0.40f, 0.14f, 0.06f, 1.0f}, {0.08f, 0.02f, 0.04f, 1.0f}},
    {"houseAd3", "World4", {0.22f, 0.08f, 0.36f, 1.0f}, {0.03f, 0.01f, 0.08f, 1.0f}},
    {"houseAd4", "GemIcon", {0.08f, 0.30f, 0.28f, 1.0f}, {0.01f, 0.06f, 0.08f, 1.0f}},
}};

constexpr Color kGold{1.0f, 0.86f, 0.42f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kSubtle{0.78f, 0.84f, 1.0f, 1.0f};

void PaintCard(SceneRenderer& r, const Engine& engine, const HouseAds& ads, const HouseAds::ShownAd& ad) {
    // The remainder keeps the index inside the table whatever number the service counts up to:
    // with four cards, promotion 5 shows the second one.
    const Promotion& promo = kPromotions[static_cast<std::size_t>(ad.promotion) % kPromotions.size()];
    const Localisation& texts = engine.localisation;
    r.FillGradient(0.0f, 0.0f, kW, kH, promo.top, promo.bottom);
    // The picture breathes a little, so the card does not look frozen.
    const float size = 280.0f + 10.0f * std::sin(ad.elapsed * 2.4f);
    // The side swings between 270 and 290, and one breath takes about 2.6 seconds (a full turn of
    // 6.28 divided by 2.4).
    r.DrawIcon(promo.picture, kW * 0.5f, 280.0f, size, size);
    r.DrawText(&promo.term, texts.Translate(promo.term), kW * 0.5f, 500.0f, 44.0f, kGold, TextAlign::Center, true,
               1100.0f);
    r.DrawText(&kPromotions, "MARBLE VORTEX", kW * 0.5f, 570.0f, 30.0f, kWhite, TextAlign::Center, true);

    // The "Ad" tag and the network that served it.
    r.FillRect(24.0f, 24.0f, 86.0f, 38.0f, {0.0f, 0.0f, 0.0f, 0.55f});
    r.DrawText(&ads, texts.Translate("adLabel"), 67.0f, 43.0f, 22.0f, kGold, TextAlign::Center, true, 80.0f);
    r.DrawText(&ad.network, ad.network, 124.0f, 43.0f, 20.0f, kSubtle, TextAlign::Left, false);

    // The countdown: to the reward of a video, to the close button of an interstitial.
    const int secondsLeft = static_cast<int>(std::ceil(ads.CountdownLeft()));
    const float buttonX = HouseAds::kButtonCentre.x;
    // The service measures the button's centre upwards from the bottom while painting runs
    // downwards, so y is flipped: a centre 660 up is painted at 60. Size and place come from the
    // service's own constants, which keeps the picture on the area that takes presses.
    const float buttonY = kH - HouseAds::kButtonCentre.y;
    const float buttonW = HouseAds::kButtonSize.x;
    const float buttonH = HouseAds::kButtonSize.y;
    if (ad.kind == AdKind::Rewarded && secondsLeft > 0) {
        const std::string line = texts.Translate("adRewardIn") + " " + std::to_string(secondsLeft);
        r.DrawText(&ad.kind, line, kW * 0.5f, 650.0f, 30.0f, kWhite, TextAlign::Center, true, 800.0f);
        // A configured length of zero counts as fully watched, which avoids dividing by zero.
        const float shown = ads.GetTimings().rewardedSeconds > 0.0f
                                ? ad.elapsed / ads.GetTimings().rewardedSeconds
                                : 1.0f;
        r.FillRect(kW * 0.5f - 300.0f, 680.0f, 600.0f, 10.0f, {1.0f, 1.0f, 1.0f, 0.2f});
        // The gold part grows from the left over the pale track: 10 of 30 seconds fills 200 of the
        // 600 units. The limit of 1 keeps it inside the track if the elapsed time runs past the
        // length.
        r.FillRect(kW * 0.5f - 300.0f, 680.0f, 600.0f * std::fmin(shown, 1.0f), 10.0f, kGold);
    }
    // Until the service offers the button, the seconds stand in a square around the same centre,
    // and the early return keeps the button itself from being drawn.
    if (!ads.ButtonShown()) {
        r.FillRect(buttonX - 35.0f, buttonY - 35.0f, 70.0f, 70.0f, {0.0f, 0.0f, 0.0f, 0.45f});
        r.DrawText(&promo.picture, std::to_string(secondsLeft), buttonX, buttonY, 34.0f, kWhite, TextAlign::Center);
        return;
    }
    r.FillRect(buttonX - buttonW * 0.5f, buttonY - buttonH * 0.5f, buttonW, buttonH, {0.0f, 0.0f, 0.0f, 0.6f});
    r.FillRect(buttonX - buttonW * 0.5f, buttonY + buttonH * 0.5f - 3.0f, buttonW, 3.0f, kGold);
    const std::string_view term = ads.ButtonSkips() ? "adSkip" : "adClose";
    r.DrawText(&HouseAds::kButtonSize, texts.Translate(term), buttonX, buttonY, 30.0f, kWhite, TextAlign::Center, true,
               buttonW - 16.0f);
}

// Everything is placed from the strip's top edge, which lies at 664.
void PaintBanner(SceneRenderer& r, const Engine& engine) {
    const float top = kH - kBannerHeight;
    r.FillGradient(0.0f, top, kW, kBannerHeight, {0.16f, 0.12f, 0.34f, 0.96f}, {0.05f, 0.04f, 0.14f, 0.96f});
    r.FillRect(0.0f, top, kW, 2.0f, kGold);
    // The tag holds the longest word for "ad" of the five languages ("Werbung", "Reklama").
    r.FillRect(16.0f, top + 12.0f, 96.0f, 32.0f, {0.0f, 0.0f, 0.0f, 0.5f});
    r.DrawText(&kBannerHeight, engine.localisation.Translate("adLabel"), 64.0f, top + 28.0f, 18.0f, kGold,
               TextAlign::Center, true, 90.0f);
    r.DrawIcon("GemIcon", 136.0f, top + 28.0f, 38.0f, 38.0f);
    // Centred at 680, a little right of the middle, because the tag and the gem take up the left
    // end.
    r.DrawText(&kW, engine.localisation.Translate("bannerText"), kW * 0.5f + 40.0f, top + 28.0f, 26.0f, kWhite,
               TextAlign::Center, true, 1000.0f);
}

}  // namespace

void PaintAds(SceneRenderer& renderer, const Engine& engine) {
    // The pointer form of the cast gives null for another kind of ad service instead of throwing,
    // and then nothing is painted.
    const auto* ads = dynamic_cast<const HouseAds*>(&engine.ads());
    if (!ads) return;
    // The return matters: without it a banner that is still up would be painted across the bottom
    // of the card.
    if (const auto& shown = ads->Showing()) {
        PaintCard(renderer, engine, *ads, *shown);
        return;
    }
    if (ads->BannerShown()) PaintBanner(renderer, engine);
}

}  // namespace vortex::app
