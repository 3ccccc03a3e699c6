/*
 * Puts the shop's goods, its purchase and video behaviour, the platform dialogs and the ad objects
 * into a scene that is being built. Small helpers create a named child with one text, picture or
 * button and hand back the component, so larger builders can keep pointers to the parts that
 * change later. The shop's pages are filled by one entry point; two others wire up the main menu
 * and a level, sharing the same economy object. Pieces find each other partly through raw pointers
 * and partly through object names, so a name used in a lookup must stay in step with the code that
 * created it, and lookups must follow creation.
 */
#include "scenes/EconomyBuilder.h"

#include "chain/BallManager.h"
#include "chain/BallPowerUpHandler.h"
#include "economy/AdConcentScript.h"
#include "economy/AdInitialize.h"
#include "economy/AnalyticsManager.h"
#include "economy/BannerAdScript.h"
#include "economy/BoosterPurchaseManager.h"
#include "economy/GemAmount.h"
#include "economy/PreGameAdManager.h"
#include "economy/ShopStockTexts.h"
#include "economy/ShopVideoReward.h"
#include "economy/SocialMediaShare.h"
#include "economy/SpawnAndMoveGem.h"
#include "economy/VideoAddWatched.h"
#include "level/GameManager.h"
#include "menus/DefaultButtonScript.h"
#include "menus/PausedGamePanelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/services/ConsentDialogs.h"
#include "platform/services/DailyRewardsPanel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <array>
#include <string>
#include <string_view>

namespace vortex {
namespace {

// Half of a 1280 by 720 layout; modal cards are placed here whatever the position of their holder.
constexpr Vector3 kScreenCentre{640.0f, 360.0f, 0.0f};
constexpr Color kTitleColour{1.0f, 0.93f, 0.70f, 1.0f};
constexpr Color kSubtleColour{0.78f, 0.84f, 1.0f, 1.0f};
constexpr Color kCardColour{0.10f, 0.13f, 0.30f, 0.95f};
constexpr Color kDialogColour{0.05f, 0.07f, 0.18f, 0.97f};
constexpr Color kLinkColour{0.55f, 0.78f, 1.0f, 1.0f};
constexpr float kDim = 0.6f;

// One row per booster pack. The event does double duty: it names the buy button, whose name is its
// event, and it prefixes the names of the card's other objects, so two rows must not share one.
struct PackWare {
    std::string_view event;
    // Stored beside the "owned" text of the card, so that the number shown belongs to this
    // booster's stock.
    std::string_view stockKey;
    std::string_view nameTerm;
    std::string_view icon;
    // Used here just for the "x4" style label on the card; changing it alters what the card
    // promises, so it has to agree with what a purchase grants.
    int count;
};

// In the order of the booster bar.
constexpr std::array<PackWare, 5> kPacks{{
    {EventName::BombBooster, PowerUpValues::bombAmount, "boosterBomb", "BombIcon", 4},
    {EventName::HourglassBooster, PowerUpValues::hourGlassAmount, "boosterHourGlass", "HourGlassIcon", 3},
    {EventName::LighteningBooster, PowerUpValues::lighteningAmount, "boosterLightening", "LighteningIcon", 2},
    {EventName::PaintBooster, PowerUpValues::paintAmount, "boosterPaint", "PaintIcon", 4},
    {EventName::ReverseBooster, PowerUpValues::reverseAmount, "boosterReverse", "ReverseIcon", 5},
}};

// The base of the text helpers. The reference it returns belongs to a component on the new child
// object, so callers may store its address for as long as that object exists.
UIText& Text(Scene& scene, GameObject& parent, std::string name, Vector3 at, std::string_view initial, float size,
             Color colour = {1.0f, 1.0f, 1.0f, 1.0f}, float maxWidth = 0.0f, bool bold = false) {
    UIText& text = scene.CreateChild(parent, std::move(name), at).AddComponent<UIText>(std::string(initial), size);
    text.color = colour;
    text.maxWidth = maxWidth;
    text.bold = bold;
    return text;
}

// Goes through Text with an empty string, so styling stays in one place, then puts the term on the
// same object. The term is a lookup key and not display text; passing a finished sentence here
// would be treated as a key.
UIText& TermText(Scene& scene, GameObject& parent, std::string name, Vector3 at, std::string_view term, float size,
                 Color colour = {1.0f, 1.0f, 1.0f, 1.0f}, float maxWidth = 0.0f, bool bold = false) {
    UIText& text = Text(scene, parent, std::move(name), at, "", size, colour, maxWidth, bold);
    text.gameObject().AddComponent<LocalizedText>(std::string(term));
    return text;
}

// Pictures are square: the one size serves as both width and height.
UIImage& Picture(Scene& scene, GameObject& parent, std::string name, Vector3 at, std::string_view picture, float size) {
    return scene.CreateChild(parent, std::move(name), at).AddComponent<UIImage>(std::string(picture), size, size);
}

// A button named after the event its click emits.
GameObject& EventButton(Scene& scene, GameObject& parent, std::string_view event, Vector3 at, float w, float h,
                        ButtonLook look) {
    // DefaultButtonScript receives no event as an argument, so the object's name is the sole place
    // where this button's event is recorded. Renaming the object changes what a click emits.
    GameObject& button = scene.CreateChild(parent, std::string(event), at);
    UIButton& press = button.AddComponent<UIButton>(w, h);
    press.clickOnRelease = true;
    press.look = look;
    button.AddComponent<DefaultButtonScript>();
    return button;
}

// A button that calls its component directly (dialogs of the platform), emitting nothing.
UIButton& DialogButton(Scene& scene, GameObject& parent, std::string name, Vector3 at, float w, float h,
                       ButtonLook look) {
    UIButton& press = scene.CreateChild(parent, std::move(name), at).AddComponent<UIButton>(w, h);
    press.clickOnRelease = true;
    press.look = look;
    return press;
}

// Builds the hidden frame shared by the dialogs. Callers go on adding children after it returns,
// which works because they hold the card itself and need no lookup among active objects.
GameObject& ModalCard(Scene& scene, GameObject& holder, std::string name, float w, float h) {
    GameObject& card = scene.CreateChild(holder, std::move(name), {});
    // The child is created without an offset and then positioned outright, so the card is centred
    // on the screen even if the holder is elsewhere.
    card.transform().SetPosition(kScreenCentre);
    UIPanel& panel = card.AddComponent<UIPanel>(w, h);
    panel.modal = true;
    panel.dimScreen = kDim;
    panel.color = kDialogColour;
    card.SetActive(false);
    return card;
}

// The gem balance: a gem and the number, kept current by a GemAmount.
void GemBalance(Scene& scene, GameObject& page, Vector3 at, float s) {
    // The name is the page's name plus "Balance". BuildShopWares looks up exactly this name to
    // find where the flying gem lands, so the two must change together.
    GameObject& balance = scene.CreateChild(page, page.Name() + "Balance", at);
    Picture(scene, balance, page.Name() + "BalanceGem", {-40.0f * s, 0.0f, 0.0f}, "GemIcon", 52.0f * s);
    UIText& number = Text(scene, balance, page.Name() + "BalanceText", {0.0f, 0.0f, 0.0f}, "0", 36.0f * s, kTitleColour,
                          0.0f, true);
    // The gem is 52 wide around -40, ending at -14 before scaling. Left alignment lets a longer
    // balance grow to the right instead of back over the gem.
    number.align = TextAlign::Left;
    balance.AddComponent<GemAmount>().gemText = &number;
}

// Each offset and size is multiplied by s, so the layout keeps its proportions. Unscaled, the card
// reaches from -145 to 145 vertically, and the buy button, 52 high around -112, spans -138 to -86,
// leaving room below the owned count at -64.
void BuildPackCard(Scene& scene, GameObject& page, const PackWare& pack, Vector3 at, float s, ShopStockTexts& stocks) {
    GameObject& card = scene.CreateChild(page, std::string(pack.event) + "Card", at);
    UIPanel& panel = card.AddComponent<UIPanel>(200.0f * s, 290.0f * s);
    panel.color = kCardColour;
    Picture(scene, card, std::string(pack.event) + "Icon", {0.0f, 90.0f * s, 0.0f}, pack.icon, 84.0f * s);
    TermText(scene, card, std::string(pack.event) + "Name", {0.0f, 28.0f * s, 0.0f}, pack.nameTerm, 24.0f * s,
             kTitleColour, 190.0f * s, true);
    Text(scene, card, std::string(pack.event) + "PackSize", {0.0f, -6.0f * s, 0.0f}, "x" + std::to_string(pack.count),
         28.0f * s, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, true);
    TermText(scene, card, std::string(pack.event) + "OwnedLabel", {0.0f, -40.0f * s, 0.0f}, "owned", 18.0f * s,
             kSubtleColour, 190.0f * s);
    UIText& owned = Text(scene, card, std::string(pack.event) + "Owned", {0.0f, -64.0f * s, 0.0f}, "0", 22.0f * s);
    // Registers the count with the page's ShopStockTexts; the "0" above is just the starting text.
    // A card left out of this list would have no link to its stock.
    stocks.stockTexts.emplace_back(std::string(pack.stockKey), &owned);
    GameObject& buy = EventButton(scene, card, pack.event, {0.0f, -112.0f * s, 0.0f}, 170.0f * s, 52.0f * s,
                                  ButtonLook::Primary);
    Picture(scene, buy, std::string(pack.event) + "PriceGem", {-26.0f * s, 0.0f, 0.0f}, "GemIcon", 34.0f * s);
    // The price is read from the purchase manager's own constant, so the label follows when that
    // constant changes, and the five packs show the same price.
    UIText& price = Text(scene, buy, std::string(pack.event) + "Price", {-4.0f * s, 0.0f, 0.0f},
                         std::to_string(BoosterPurchaseManager::AmountOfGemsForBooster), 28.0f * s,
                         {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, true);
    price.align = TextAlign::Left;
}

}  // namespace

// Needs the canvas and both pages; if one is missing, nothing at all is built, rather than a shop
// with half its links.
void BuildShopWares(Scene& scene, const ShopPages& pages) {
    if (!pages.canvas || !pages.boosters || !pages.gems) return;
    const float s = pages.scale;
    const float titleY = 250.0f * s;
    // Keeps the balance inside the page's right border. For a width of 1100 and a scale of 0.85
    // this gives 550 - 110.5 = 439.5.
    const float rightEdge = pages.width * 0.5f - 130.0f * s;

    ShopStockTexts& stocks = pages.boosters->AddComponent<ShopStockTexts>();
    const float spacing = 215.0f * s;
    for (std::size_t i = 0; i < kPacks.size(); ++i) {
        // Index 2 is the middle of five packs, so before scaling the cards sit at -430, -215, 0,
        // 215 and 430, with 15 between cards 200 wide. Another number of packs needs another
        // middle, or the row is off centre.
        const float x = (static_cast<float>(i) - 2.0f) * spacing;
        BuildPackCard(scene, *pages.boosters, kPacks[i], {x, 10.0f * s, 0.0f}, s, stocks);
    }
    GemBalance(scene, *pages.boosters, {rightEdge, titleY, 0.0f}, s);

    GemBalance(scene, *pages.gems, {rightEdge, titleY, 0.0f}, s);
    Picture(scene, *pages.gems, "GemShopBigGem", {0.0f, 90.0f * s, 0.0f}, "GemIcon", 130.0f * s);
    TermText(scene, *pages.gems, "GemShopFree", {0.0f, -5.0f * s, 0.0f}, "freeGems", 34.0f * s, kTitleColour,
             600.0f * s, true);
    GameObject& watch = EventButton(scene, *pages.gems, EventName::ShopWatchAd, {0.0f, -95.0f * s, 0.0f}, 320.0f * s,
                                    84.0f * s, ButtonLook::Primary);
    Picture(scene, watch, "ShopWatchAdIcon", {-100.0f * s, 0.0f, 0.0f}, "VideoIcon", 54.0f * s);
    Text(scene, watch, "ShopWatchAdReward", {10.0f * s, 0.0f, 0.0f},
         "+" + std::to_string(ShopVideoReward::kGemsPerVideo), 38.0f * s, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, true);
    Picture(scene, watch, "ShopWatchAdGem", {80.0f * s, 0.0f, 0.0f}, "GemIcon", 48.0f * s);

    // The gem that flies from the video button to the balance after a watched video.
    UIImage& flying = Picture(scene, *pages.canvas, "FlyingGem", {}, "GemIcon", 60.0f * s);
    // The gem hangs on the canvas, not on the gems page, and starts hidden; SpawnAndMoveGem gets
    // the pointer to it below.
    flying.gameObject().SetActive(false);
    SpawnAndMoveGem& flight = pages.gems->AddComponent<SpawnAndMoveGem>();
    flight.spawnedGem = &flying.gameObject();
    flight.shopWatchAdButton = &watch;
    // Must come after GemBalance has run for the gems page, since that call creates the object.
    // Inactive objects are included because a shop page may be hidden while the scene is built.
    flight.targetLocation = scene.FindIncludingInactive(pages.gems->Name() + "Balance");
}

namespace {

// The shop's behaviour and the rewarded videos, in the menu and in levels alike.
VideoAddWatched& BuildShopComponents(Scene& scene, const ShopPages& pages, UIText* toolTip) {
    // The returned component lets the level builder add links to its ball managers and panels; the
    // main menu has none and ignores it. Both the tool tip and the canvas may be null here, as
    // either caller can fail to find its object.
    GameObject& economy = scene.CreateObject("Economy");
    economy.AddComponent<BoosterPurchaseManager>().textToolTip = toolTip;
    economy.AddComponent<ShopVideoReward>();
    VideoAddWatched& videos = economy.AddComponent<VideoAddWatched>();
    videos.shopPanel = pages.canvas;
    economy.AddComponent<AnalyticsManager>();
    return videos;
}

// Fills the terms part of the dialogs component. The links and the accept button emit no events,
// so the pointers stored here are how ConsentDialogs reaches them.
void BuildTermsDialog(Scene& scene, GameObject& holder, ConsentDialogs& dialogs) {
    GameObject& card = ModalCard(scene, holder, "TermsDialog", 780.0f, 440.0f);
    TermText(scene, card, "TermsTitle", {0.0f, 160.0f, 0.0f}, "termsTitle", 38.0f, kTitleColour, 720.0f, true);
    TermText(scene, card, "TermsText", {0.0f, 85.0f, 0.0f}, "termsText", 24.0f, kSubtleColour, 700.0f);
    // The button itself is invisible; what the player sees is the icon and label parented to it.
    // The name is passed on as a copy because it is still needed to name those two children.
    auto link = [&](std::string name, float y, std::string_view term) {
        UIButton& press = DialogButton(scene, card, name, {0.0f, y, 0.0f}, 520.0f, 50.0f, ButtonLook::Invisible);
        Picture(scene, press.gameObject(), name + "Icon", {-230.0f, 0.0f, 0.0f}, "LinkIcon", 32.0f);
        TermText(scene, press.gameObject(), name + "Label", {10.0f, 0.0f, 0.0f}, term, 26.0f, kLinkColour, 420.0f);
        return &press;
    };
    dialogs.termsLink = link("TermsLink", 5.0f, "termsTitle");
    dialogs.privacyLink = link("PrivacyLink", -55.0f, "privacyPolicy");
    UIButton& accept = DialogButton(scene, card, "AcceptTerms", {0.0f, -150.0f, 0.0f}, 280.0f, 76.0f, ButtonLook::Primary);
    TermText(scene, accept.gameObject(), "AcceptTermsLabel", {}, "accept", 34.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 250.0f, true);
    dialogs.termsDialog = &card;
    dialogs.acceptButton = &accept;
}

// Creates one section with empty title, text and switch label, and returns pointers to them for
// ConsentDialogs to fill. The row is returned by value, but the objects it points to belong to the
// scene.
ConsentDialogs::SectionRow SectionRow(Scene& scene, GameObject& card, std::string name, float y, float buttonWidth) {
    ConsentDialogs::SectionRow row;
    GameObject& holder = scene.CreateChild(card, name, {0.0f, y, 0.0f});
    row.row = &holder;
    row.title = &Text(scene, holder, name + "Title", {-110.0f, 40.0f, 0.0f}, "", 28.0f, kTitleColour, 680.0f, true);
    for (int line = 0; line < 3; ++line) {
        // The lines sit at 4, -21 and -46, below the title at 40. Text with more than three lines
        // has no slot to go in.
        row.textLines.push_back(&Text(scene, holder, name + "Text" + std::to_string(line),
                                      {-110.0f, 4.0f - 25.0f * static_cast<float>(line), 0.0f}, "", 20.0f,
                                      kSubtleColour, 720.0f));
    }
    row.button = &DialogButton(scene, holder, name + "Switch", {360.0f, 10.0f, 0.0f}, buttonWidth, 60.0f,
                               ButtonLook::Primary);
    // Hangs on the button, so row.button must be set first. The width leaves 8 free on either side
    // of the label.
    row.buttonLabel = &Text(scene, row.button->gameObject(), name + "SwitchLabel", {}, "", 22.0f,
                            {1.0f, 1.0f, 1.0f, 1.0f}, buttonWidth - 16.0f, true);
    return row;
}

void BuildConsentDialog(Scene& scene, GameObject& holder, ConsentDialogs& dialogs) {
    GameObject& card = ModalCard(scene, holder, "ConsentDialog", 1060.0f, 660.0f);
    // The order matters: index 0 is ads and index 1 is leaderboards. Analytics is kept apart in
    // buttonRow and has a wider button, 230 instead of 120.
    dialogs.toggleRows.push_back(SectionRow(scene, card, "ConsentAds", 220.0f, 120.0f));
    dialogs.toggleRows.push_back(SectionRow(scene, card, "ConsentLeaderboards", 85.0f, 120.0f));
    dialogs.buttonRow = SectionRow(scene, card, "ConsentAnalytics", -50.0f, 230.0f);
    dialogs.policiesText = &Text(scene, card, "ConsentPolicies", {0.0f, -190.0f, 0.0f}, "", 17.0f, kLinkColour, 1000.0f);
    UIButton& ok = DialogButton(scene, card, "ConsentOk", {0.0f, -275.0f, 0.0f}, 240.0f, 72.0f, ButtonLook::Primary);
    TermText(scene, ok.gameObject(), "ConsentOkLabel", {}, "ok", 34.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 200.0f, true);
    dialogs.consentDialog = &card;
    dialogs.okButton = &ok;
}

// The component goes on the holder, not on the card, because the card starts inactive while the
// holder stays on and can open it.
void BuildCalendarPanel(Scene& scene, GameObject& holder) {
    GameObject& panelObject = ModalCard(scene, holder, "DailyRewardsCalendar", 1160.0f, 470.0f);
    DailyRewardsPanel& panel = holder.AddComponent<DailyRewardsPanel>();
    panel.panel = &panelObject;
    TermText(scene, panelObject, "DailyRewardsTitle", {0.0f, 180.0f, 0.0f}, "dailyReward", 42.0f, kTitleColour, 900.0f,
             true);
    for (int day = 1; day <= DailyRewardsCalendar::kDays; ++day) {
        const std::string name = "DayCard" + std::to_string(day);
        // Day 1 lands at -465, day 4 at 0 and day 7 at 465, so the row is centred for seven days,
        // with 15 between cards 140 wide. Another kDays would need another middle value here.
        GameObject& card = scene.CreateChild(panelObject, name, {(static_cast<float>(day) - 4.0f) * 155.0f, 10.0f, 0.0f});
        DailyRewardsPanel::DayCard slots;
        slots.card = &card.AddComponent<UIPanel>(140.0f, 210.0f);
        TermText(scene, card, name + "Label", {0.0f, 80.0f, 0.0f}, "day", 20.0f, kSubtleColour, 130.0f);
        Text(scene, card, name + "Number", {0.0f, 52.0f, 0.0f}, std::to_string(day), 28.0f, kTitleColour, 0.0f, true);
        slots.picture = &Picture(scene, card, name + "Picture", {0.0f, -10.0f, 0.0f}, "GemIcon", 70.0f);
        slots.value = &Text(scene, card, name + "Value", {0.0f, -75.0f, 0.0f}, "", 28.0f, {1.0f, 1.0f, 1.0f, 1.0f},
                            0.0f, true);
        slots.tick = &Picture(scene, card, name + "Tick", {48.0f, 82.0f, 0.0f}, "StarFull", 34.0f).gameObject();
        // Added in day order, so the card of day 1 is at index 0.
        panel.cards.push_back(slots);
    }
    // Links reward picture names to the icons drawn for them. The keys mix upper and lower case,
    // as in "bombChrome" and "PaintChrome", so keep their spelling exactly.
    panel.drawnPictures = {{"bombChrome", "BombIcon"},          {"freezeChrome", "HourGlassIcon"},
                           {"lighteningChrome", "LighteningIcon"}, {"PaintChrome", "PaintIcon"},
                           {"ReverseChrome", "ReverseIcon"},    {"GemIcon", "GemIcon"}};
    UIButton& collect = DialogButton(scene, panelObject, "CollectDailyReward", {0.0f, -170.0f, 0.0f}, 280.0f, 76.0f,
                                     ButtonLook::Primary);
    TermText(scene, collect.gameObject(), "CollectLabel", {}, "collect", 34.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 250.0f, true);
    panel.collectButton = &collect;
    UIButton& close = DialogButton(scene, panelObject, "CloseDailyRewards", {530.0f, 185.0f, 0.0f}, 64.0f, 64.0f,
                                   ButtonLook::Round);
    close.gameObject().AddComponent<UIImage>("CloseIcon", 64.0f, 64.0f);
    panel.closeButton = &close;
}

// Without a "Settings" page it stops before creating anything, so the SocialMediaShare object is
// missing then too.
void BuildSettingsButtons(Scene& scene) {
    GameObject* page = scene.FindIncludingInactive("Settings");
    if (!page) return;
    auto round = [&](std::string_view event, Vector3 at, std::string_view icon, std::string_view captionTerm) {
        GameObject& button = EventButton(scene, *page, event, at, 96.0f, 96.0f, ButtonLook::Round);
        button.AddComponent<UIImage>(std::string(icon), 96.0f, 96.0f);
        TermText(scene, button, std::string(event) + "Caption", {0.0f, -70.0f, 0.0f}, captionTerm, 24.0f, kSubtleColour,
                 200.0f);
    };
    round(EventName::PrivacyButton, {-390.0f, -70.0f, 0.0f}, "LockIcon", "privacy");
    round(EventName::SocialShare, {390.0f, -70.0f, 0.0f}, "LinkIcon", "share");
    UIText& note = TermText(scene, *page, "ShareNote", {0.0f, -160.0f, 0.0f}, SocialMediaShare::kCopiedTerm, 24.0f,
                            kTitleColour, 860.0f);
    // A separate scene object instead of a child of the page, so hiding the Settings page does not
    // deactivate the component that handles sharing.
    GameObject& sharer = scene.CreateObject("SocialMediaShare");
    sharer.AddComponent<SocialMediaShare>().note = &note.gameObject();
}

}  // namespace

// Run it after the menu's pages exist, as it looks up "BoughtToolTip" and "Settings" by name. A
// missing tool tip is passed on as null and the rest is still built.
void BuildMainMenuEconomy(Scene& scene, const ShopPages& pages) {
    GameObject* toolTipObject = scene.FindIncludingInactive("BoughtToolTip");
    BuildShopComponents(scene, pages, toolTipObject ? toolTipObject->GetComponent<UIText>() : nullptr);
    BuildSettingsButtons(scene);

    // The dialogs last, so they draw over every page; their holder stays on to serve requests.
    GameObject& holder = scene.CreateObject("PlatformDialogs");
    BuildCalendarPanel(scene, holder);
    ConsentDialogs& dialogs = holder.AddComponent<ConsentDialogs>();
    // The component has to exist before these two calls, which write their pointers into it. By
    // creation order the consent dialog draws over the terms, and both draw over the calendar.
    BuildTermsDialog(scene, holder, dialogs);
    BuildConsentDialog(scene, holder, dialogs);

    GameObject& ads = scene.CreateObject("Ads");
    ads.AddComponent<AdInitialize>();
    ads.AddComponent<AdConcentScript>();
}

// Run it after the level's objects exist: it finds the shop canvas, game manager, pause panel and
// ad offer by name. Each of them is optional, and a missing one merely leaves its link unset.
void BuildLevelEconomy(Scene& scene) {
    ShopPages pages;
    pages.canvas = scene.FindIncludingInactive("ShopCanvas");
    pages.width = 1100.0f;
    pages.scale = 0.85f;
    UIText* toolTip = nullptr;
    if (pages.canvas) {
        // Unlike the menu, a level gets its tool tip created here, at -215 * 0.85 = -182.75 below
        // the canvas's origin.
        toolTip = &Text(scene, *pages.canvas, "BoughtToolTip", {0.0f, -215.0f * pages.scale, 0.0f}, "", 24.0f,
                        kTitleColour, 800.0f);
    }
    VideoAddWatched& videos = BuildShopComponents(scene, pages, toolTip);
    const GameObject* gameManagerObject = scene.FindIncludingInactive("GameManager");
    if (const GameManager* gameManager = gameManagerObject ? gameManagerObject->GetComponent<GameManager>() : nullptr) {
        for (BallManager* manager : gameManager->arrayBallManager) {
            videos.ballManagers.push_back(manager);
            // Pushes one handler for each manager, null if the manager or its component is
            // missing, so that the same index in both lists refers to the same chain. Skipping the
            // nulls would shift the later entries.
            videos.ballPowerUpHandler.push_back(manager ? manager->gameObject().GetComponent<BallPowerUpHandler>()
                                                        : nullptr);
        }
    }
    if (GameObject* panel = scene.FindIncludingInactive("PausedGamePanelManager")) {
        videos.pausedGamePanelManager = panel->GetComponent<PausedGamePanelManager>();
    }
    if (GameObject* offer = scene.FindIncludingInactive("PreGameAdManager")) {
        // The link runs the other way here: the offer receives a pointer to the video component,
        // so that component must already have been built.
        if (auto* manager = offer->GetComponent<PreGameAdManager>()) manager->videoAddWatched = &videos;
    }
    GameObject& ads = scene.CreateObject("Ads");
    ads.AddComponent<AdInitialize>();
    ads.AddComponent<BannerAdScript>();
}

}  // namespace vortex
