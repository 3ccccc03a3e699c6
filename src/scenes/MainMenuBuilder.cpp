/*
 * Builds the main menu's pages on a 1280 x 720 layout and connects them to the scripts that run
 * them. Small helpers make labels, buttons and page frames; one builder per page uses them and
 * hands back pointers to the parts that need wiring. BuildMainMenu then creates the behaviour
 * scripts and fills in their fields, so the pages must exist first. Most pages are left inactive
 * and are switched on by events or scripts. The scene owns the objects, and the returned structs
 * only point to them.
 */
#include "scenes/MainMenuBuilder.h"

#include "level/BackButtonScript.h"
#include "level/LevelHandler.h"
#include "menus/AimGuideSwitch.h"
#include "menus/CellViewMaker.h"
#include "menus/DefaultButtonScript.h"
#include "menus/LanguageButtonScript.h"
#include "menus/LanguagePickScript.h"
#include "menus/LevelCellView.h"
#include "menus/LevelData.h"
#include "menus/LevelScrollerController.h"
#include "menus/LocalizationScript.h"
#include "menus/MainMenuHandlerScript.h"
#include "menus/PageArrows.h"
#include "menus/RowCellLevelView.h"
#include "menus/WatchRunButton.h"
#include "menus/ScrollCanvasManager.h"
#include "menus/ShopCanvasClearText.h"
#include "menus/SoundAndMusicSpriteChanger.h"
#include "menus/WorldCardScript.h"
#include "menus/WorldMaker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/render/Animator.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "scenes/EconomyBuilder.h"
#include "scenes/LeaderboardBuilder.h"
#include "wiring/EventName.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vortex {

namespace {

// Everything is laid out on the 1280 x 720 reference screen; pages are centred on it and their
// contents placed relative to that centre.
constexpr float kScreenW = 1280.0f;
constexpr float kScreenH = 720.0f;
constexpr Vector3 kScreenCentre{kScreenW / 2.0f, kScreenH / 2.0f, 0.0f};
// The back button of every page sits in the top-left corner.
constexpr Vector3 kBackCorner{-570.0f, 290.0f, 0.0f};
constexpr float kRoundButton = 96.0f;
// Centred on kBackCorner, an 80 pixel button reaches -610 across and 330 up from the page centre,
// 30 pixels inside the screen edges at -640 and 360. That puts it outside the 960 x 600 page
// panels, whose left edge is at -480.
constexpr float kSmallRoundButton = 80.0f;

// These are keys handed to LocalizedText, not the words on screen. A changed key has to change in
// the translations too.
constexpr std::string_view kPlayTerm = "play";
constexpr std::string_view kSettingsTerm = "settings";
constexpr std::string_view kLeaderboardTerm = "leaderboard";
constexpr std::string_view kShopTerm = "shop";
constexpr std::string_view kOkTerm = "ok";
constexpr std::string_view kLanguageTerm = "language";
constexpr std::string_view kSoundTerm = "sound";
constexpr std::string_view kMusicTerm = "music";
constexpr std::string_view kChooseWorldTerm = "chooseWorld";
constexpr std::string_view kChooseLevelTerm = "chooseLevel";
constexpr std::string_view kBoosterShopTerm = "boosterShop";
constexpr std::string_view kGemShopTerm = "gemShop";
constexpr std::string_view kComingSoonTerm = "comingSoon";
constexpr std::string_view kQuitQuestionTerm = "quitQuestion";
constexpr std::string_view kAimGuideTerm = "aimGuide";
constexpr std::string_view kYesTerm = "yes";
constexpr std::string_view kNoTerm = "no";

// One picture per world, in world order; the placeholder world last.
const std::array<std::string, 5> kWorldSprites{"World1", "World2", "World3", "World4", "WorldSoon"};
// World cards on the carousel (reference pixels).
constexpr float kWorldCardSize = 300.0f;
// Distance from one card's centre to the next. With 300 pixel cards it leaves 120 pixels between
// pictures, and world names, limited to 420 - 30 = 390, still keep 30 pixels between neighbours.
constexpr float kWorldCardSpacing = 420.0f;
// Page views the level grid recycles: the visible page and its two neighbours.
constexpr int kLevelPageViews = 3;

constexpr Color kTitleColour{1.0f, 0.93f, 0.70f, 1.0f};
constexpr Color kSubtleColour{0.78f, 0.84f, 1.0f, 1.0f};
constexpr Color kPageColour{0.05f, 0.07f, 0.18f, 0.88f};
constexpr Color kShopColour{0.03f, 0.04f, 0.12f, 1.0f};
constexpr std::string_view kWatchTerm = "watch";

UIText& Label(Scene& scene, GameObject& parent, std::string name, Vector3 at, std::string_view term, float size,
              bool bold = false, float maxWidth = 0.0f) {
    // The text starts empty and the LocalizedText on the same object is given the term, so callers
    // pass a key and not words. The returned text lets them change colour or size afterwards.
    GameObject& line = scene.CreateChild(parent, std::move(name), at);
    UIText& text = line.AddComponent<UIText>("", size);
    text.bold = bold;
    text.maxWidth = maxWidth;
    line.AddComponent<LocalizedText>(std::string(term));
    return text;
}

UIText& Title(Scene& scene, GameObject& page, std::string_view term, float y = 250.0f) {
    // Names the title after its page, so the page "Settings" gets "SettingsTitle". Two titles on
    // one page would share a name.
    UIText& title = Label(scene, page, page.Name() + "Title", {0.0f, y, 0.0f}, term, 46.0f, true, 820.0f);
    title.color = kTitleColour;
    return title;
}

// A menu button: an object named after the event its click emits.
GameObject& MenuButton(Scene& scene, GameObject& parent, std::string_view event, Vector3 at, float w, float h,
                       ButtonLook look, std::string_view icon = {}) {
    // No onClick is set here: the object's name and the DefaultButtonScript are what tie the click
    // to its event, so a renamed object would no longer match it. With an empty icon no image is
    // added, and the caller places its own icon and label as children.
    GameObject& button = scene.CreateChild(parent, std::string(event), at);
    if (!icon.empty()) button.AddComponent<UIImage>(std::string(icon), w, h);
    UIButton& press = button.AddComponent<UIButton>(w, h);
    press.clickOnRelease = true;
    press.look = look;
    button.AddComponent<DefaultButtonScript>();
    return button;
}

// A round icon button with its name written under it.
GameObject& RoundButtonWithCaption(Scene& scene, GameObject& parent, std::string_view event, Vector3 at,
                                   std::string_view icon, std::string_view captionTerm) {
    GameObject& button = MenuButton(scene, parent, event, at, kRoundButton, kRoundButton, ButtonLook::Round, icon);
    // The offset is -96 / 2 - 22 = -70, so the caption's centre sits 22 pixels below the button's
    // edge. As a child of the button it moves and hides with it.
    UIText& caption = Label(scene, button, std::string(event) + "Caption", {0.0f, -kRoundButton * 0.5f - 22.0f, 0.0f},
                            captionTerm, 24.0f, false, 200.0f);
    caption.color = kSubtleColour;
    return button;
}

GameObject& BackButton(Scene& scene, GameObject& page, std::string_view event) {
    return MenuButton(scene, page, event, kBackCorner, kSmallRoundButton, kSmallRoundButton, ButtonLook::Round,
                      "BackIcon");
}

// A button that only moves a view (paging arrows): it emits nothing.
GameObject& ArrowButton(Scene& scene, GameObject& parent, std::string name, Vector3 at, std::string_view icon,
                        std::function<void()> onClick) {
    GameObject& button = scene.CreateChild(parent, std::move(name), at);
    button.AddComponent<UIImage>(std::string(icon), 72.0f, 72.0f);
    UIButton& press = button.AddComponent<UIButton>(72.0f, 72.0f);
    press.clickOnRelease = true;
    press.look = ButtonLook::Round;
    // The click runs this function directly. There is no DefaultButtonScript on the object, so its
    // name is free and need not be an event.
    press.onClick = std::move(onClick);
    return button;
}

// A page is a root object at (640, 360), and its children are placed from that centre with y
// pointing up. It comes out active; builders that want it hidden switch it off after filling it.
GameObject& Page(Scene& scene, std::string name, float w, float h, Color colour) {
    GameObject& page = scene.CreateObject(std::move(name));
    page.transform().SetPosition(kScreenCentre);
    UIPanel& panel = page.AddComponent<UIPanel>(w, h);
    panel.color = colour;
    return page;
}

void BuildTitlePage(Scene& scene, GameObject& page) {
    scene.CreateChild(page, "TitleLogo", {0.0f, 165.0f, 0.0f}).AddComponent<UIImage>("TitleLogo", 640.0f, 240.0f);

    GameObject& play = MenuButton(scene, page, EventName::PlayButton, {0.0f, -40.0f, 0.0f}, 340.0f, 110.0f,
                                  ButtonLook::Primary);
    // The icon covers -140 to -84 and the label at most -72 to 128, which leaves 12 pixels between
    // them inside the button's half width of 170. A wider label limit would run into the icon.
    scene.CreateChild(play, "PlayIcon", {-112.0f, 0.0f, 0.0f}).AddComponent<UIImage>("PlayIcon", 56.0f, 56.0f);
    Label(scene, play, "PlayLabel", {28.0f, 0.0f, 0.0f}, kPlayTerm, 46.0f, true, 200.0f);

    RoundButtonWithCaption(scene, page, EventName::SettingsButton, {-190.0f, -205.0f, 0.0f}, "SettingsIcon",
                           kSettingsTerm);
    // The leaderboard's banner ad is hidden on this button's event once banners exist.
    RoundButtonWithCaption(scene, page, EventName::LeaderboardButton, {0.0f, -205.0f, 0.0f}, "LeaderboardIcon",
                           kLeaderboardTerm);
    RoundButtonWithCaption(scene, page, EventName::ActivateShopButton, {190.0f, -205.0f, 0.0f}, "ShopIcon",
                           kShopTerm);
}

// A world card: the world's picture with its name, stars and lock; filled by the world maker.
GameObject& BuildWorldCard(Scene& scene, GameObject& carousel, int index) {
    GameObject& card = scene.CreateChild(carousel, "WorldCard" + std::to_string(index + 1), {});
    // The index counts from 0 and picks the picture without a range check, so it must stay below
    // the number of entries in kWorldSprites. The object names count from 1: index 0 is
    // "WorldCard1" with picture "World1".
    card.AddComponent<UIImage>(kWorldSprites[static_cast<std::size_t>(index)], kWorldCardSize, kWorldCardSize);
    UIButton& press = card.AddComponent<UIButton>(kWorldCardSize, kWorldCardSize);
    press.clickOnRelease = true;
    // The picture on the same object is what the player sees, so the button adds only the
    // clickable area.
    press.look = ButtonLook::Invisible;
    WorldCardScript& script = card.AddComponent<WorldCardScript>();

    GameObject& name = scene.CreateChild(card, "WorldName", {0.0f, -kWorldCardSize * 0.5f - 34.0f, 0.0f});
    script.worldNameTextOnCard = &name.AddComponent<UIText>("", 34.0f);
    script.worldNameTextOnCard->bold = true;
    script.worldNameTextOnCard->maxWidth = kWorldCardSpacing - 30.0f;

    // The star count and its icon share one row, 42 pixels below the name: -150 - 76 = -226
    // against -150 - 34 = -184. The icon's right edge is at -44 + 15 = -29.
    GameObject& stars = scene.CreateChild(card, "WorldStars", {12.0f, -kWorldCardSize * 0.5f - 76.0f, 0.0f});
    script.starRatingOfWorld = &stars.AddComponent<UIText>("", 28.0f);
    script.starRatingOfWorld->color = kTitleColour;
    GameObject& star = scene.CreateChild(card, "WorldStarIcon", {-44.0f, -kWorldCardSize * 0.5f - 76.0f, 0.0f});
    star.AddComponent<UIImage>("StarFull", 30.0f, 30.0f);
    script.starIcon = &star;

    GameObject& lock = scene.CreateChild(card, "WorldLock", {0.0f, 0.0f, 0.0f});
    lock.AddComponent<UIImage>("LockIcon", 110.0f, 140.0f);
    // The lock starts hidden. The script gets the object itself and not just its image, so it can
    // switch the whole lock on.
    lock.SetActive(false);
    script.lockImage = &lock;
    return card;
}

// A level card: the glow behind it, its background, the plate and number, three stars, the best
// score and the lock. Laid out by the card itself for the width the layout chose.
RowCellLevelView& BuildLevelCard(Scene& scene, GameObject& page, int index) {
    GameObject& card = scene.CreateChild(page, "LevelCard" + std::to_string(index), {});
    // The sizes given in this function are only starting values, since the card lays itself out
    // later. Card names start at 0 and repeat on each page view, as do the names of their
    // children, so a lookup by name can't tell them apart; use the pointers stored in the view.
    UIButton& press = card.AddComponent<UIButton>(100.0f, 100.0f);
    press.clickOnRelease = true;
    press.look = ButtonLook::Invisible;
    RowCellLevelView& view = card.AddComponent<RowCellLevelView>();
    view.container = &card;
    view.button = &press;

    // Children made later are drawn over earlier ones, so the glow has to come first. At 130
    // pixels behind a 100 pixel background it shows as a rim of 15 pixels on each side.
    GameObject& glow = scene.CreateChild(card, "NextLevelGlow", {});
    glow.AddComponent<UIImage>("NextLevelGlow", 130.0f, 130.0f);
    view.lastLevelParticle = &glow.AddComponent<Animator>();
    glow.SetActive(false);
    view.lastLevelEffect = &glow;
    view.imageDisplay = &scene.CreateChild(card, "CardBackground", {}).AddComponent<UIImage>("CardPlain", 100.0f, 100.0f);
    view.blackImage = &scene.CreateChild(card, "NumberBacking", {}).AddComponent<UIImage>("NumberBacking", 62.0f, 50.0f);
    UIText& number = scene.CreateChild(card, "LevelNumber", {}).AddComponent<UIText>("", 50.0f);
    number.bold = true;
    view.levelNumberText = &number;

    // Makes one star and fills two fields of the view: the object is returned for switching it on
    // and off, and the image pointer is written through the reference parameter for changing its
    // picture. Each star starts empty and hidden.
    auto star = [&](std::string name, UIImage*& image) -> GameObject* {
        GameObject& s = scene.CreateChild(card, std::move(name), {});
        image = &s.AddComponent<UIImage>("StarEmpty", 25.0f, 25.0f);
        s.SetActive(false);
        return &s;
    };
    view.leftStar = star("LeftStar", view.leftStarImage);
    view.midStar = star("MidStar", view.midStarImage);
    view.rightStar = star("RightStar", view.rightStarImage);

    UIText& best = scene.CreateChild(card, "BestScore", {}).AddComponent<UIText>("", 20.0f);
    best.color = kSubtleColour;
    view.highScoreText = &best;

    GameObject& lock = scene.CreateChild(card, "LevelLock", {});
    // The view keeps both the lock's image and its object, because size belongs to the image while
    // showing and hiding belongs to the object.
    view.iconLockRect = &lock.AddComponent<UIImage>("LockIcon", 60.0f, 75.0f);
    lock.SetActive(false);
    view.iconLock = &lock;

    // "watch" on a won level with a kept run; the card sizes it with the rest.
    GameObject& watch = scene.CreateChild(card, std::string(EventName::WatchRun), {});
    UIButton& watchPress = watch.AddComponent<UIButton>(80.0f, 26.0f);
    watchPress.clickOnRelease = true;
    watchPress.look = ButtonLook::Primary;
    Label(scene, watch, "WatchRunLabel", {}, kWatchTerm, 16.0f, true, 72.0f);
    // This button carries the event's name but has WatchRunButton in place of the
    // DefaultButtonScript that MenuButton would add. Building it with MenuButton would put both
    // scripts on one object.
    view.watchRun = &watch.AddComponent<WatchRunButton>();
    watch.SetActive(false);
    view.watchButton = &watch;
    return view;
}

// Carries the parts of the world and level pages from their builder to the wiring in
// BuildMainMenu. The pointers own nothing and stay usable only as long as the scene keeps the
// objects. Cards and page views are listed in the order they were made.
struct WorldPicking {
    GameObject* canvas = nullptr;
    GameObject* worldScrollCanvas = nullptr;
    GameObject* levelScrollCanvas = nullptr;
    SnapCarousel* carousel = nullptr;
    std::vector<GameObject*> worldCards;
    RecyclingScroller* grid = nullptr;
    UIText* worldNameText = nullptr;
    std::vector<LevelCellView*> pages;
};

WorldPicking BuildWorldPicking(Scene& scene, int worldCount) {
    WorldPicking picking;
    // One canvas holds two views, the world list and the level grid. The list is left on and the
    // grid off, so opening the canvas for the first time shows the worlds. The canvas itself is
    // still active on return, and BuildMainMenu hides it.
    GameObject& canvas = Page(scene, "WorldPickCanvas", 0.0f, 0.0f, kPageColour);
    picking.canvas = &canvas;

    GameObject& worlds = scene.CreateChild(canvas, "WorldScrollCanvas", {});
    picking.worldScrollCanvas = &worlds;
    Title(scene, worlds, kChooseWorldTerm, 295.0f);
    GameObject& carouselObject = scene.CreateChild(worlds, "WorldCarousel", {0.0f, 40.0f, 0.0f});
    SnapCarousel& carousel = carouselObject.AddComponent<SnapCarousel>();
    carousel.viewportWidth = kScreenW;
    carousel.viewportHeight = 470.0f;
    carousel.itemSpacing = kWorldCardSpacing;
    picking.carousel = &carousel;
    for (int k = 0; k < worldCount; ++k) picking.worldCards.push_back(&BuildWorldCard(scene, carouselObject, k));
    // The arrow functions capture the carousel by reference. That refers to the component in the
    // scene and not to this function's local name, so the functions still work after it returns.
    // They ask for one index below or above the current one and apply no limits themselves: from
    // index 0 the previous arrow would ask for -1.
    PageArrows& worldArrows = worlds.AddComponent<PageArrows>();
    worldArrows.previous = &ArrowButton(scene, worlds, "PreviousWorld", {-560.0f, 40.0f, 0.0f}, "PrevPageIcon",
                                        [&carousel] { carousel.ScrollTo(carousel.CurrentIndex() - 1); });
    worldArrows.next = &ArrowButton(scene, worlds, "NextWorld", {560.0f, 40.0f, 0.0f}, "NextPageIcon",
                                    [&carousel] { carousel.ScrollTo(carousel.CurrentIndex() + 1); });
    worldArrows.currentPage = [&carousel] { return carousel.TargetIndex(); };
    worldArrows.pageCount = [&carousel] { return carousel.ItemCount(); };

    GameObject& levels = scene.CreateChild(canvas, "LevelScrollCanvas", {});
    picking.levelScrollCanvas = &levels;
    // Title sets size 46; here it is cut to 30 so that the world's name below, at 44, reads as the
    // main heading.
    Title(scene, levels, kChooseLevelTerm, 300.0f).fontSize = 30.0f;
    UIText& worldName = scene.CreateChild(levels, "WorldNameText", {0.0f, 200.0f, 0.0f}).AddComponent<UIText>("", 44.0f);
    worldName.bold = true;
    worldName.maxWidth = 900.0f;
    picking.worldNameText = &worldName;
    GameObject& gridObject = scene.CreateChild(levels, "LevelGrid", {0.0f, -40.0f, 0.0f});
    RecyclingScroller& grid = gridObject.AddComponent<RecyclingScroller>();
    picking.grid = &grid;
    // The whole set of cards is made once: three page views, each with the most cards a page can
    // hold. A world with more pages reuses these views instead of creating objects while
    // scrolling, so a page with fewer levels has cards to spare.
    for (int p = 0; p < kLevelPageViews; ++p) {
        GameObject& view = scene.CreateChild(gridObject, "LevelPage" + std::to_string(p), {});
        LevelCellView& cells = view.AddComponent<LevelCellView>();
        for (int j = 0; j < CellViewMaker::kMaxCardsPerPage; ++j) cells.rowCellViews.push_back(&BuildLevelCard(scene, view, j));
        // The grid and the picking list receive the views in the same order, so position p means
        // the same view in both.
        grid.AddPageView(view);
        picking.pages.push_back(&cells);
    }
    PageArrows& levelArrows = levels.AddComponent<PageArrows>();
    levelArrows.previous = &ArrowButton(scene, levels, "PreviousLevelPage", {-590.0f, -40.0f, 0.0f}, "PrevPageIcon",
                                        [&grid] { grid.ScrollToPage(grid.CurrentPage() - 1); });
    levelArrows.next = &ArrowButton(scene, levels, "NextLevelPage", {590.0f, -40.0f, 0.0f}, "NextPageIcon",
                                    [&grid] { grid.ScrollToPage(grid.CurrentPage() + 1); });
    levelArrows.currentPage = [&grid] { return grid.TargetPage(); };
    levelArrows.pageCount = [&grid] { return grid.PageCount(); };
    // The world still to come has no levels: its grid says so instead of standing empty.
    UIText& soon = Label(scene, levels, "NoLevelsYet", {0.0f, -40.0f, 0.0f}, kComingSoonTerm, 34.0f, false, 800.0f);
    soon.color = kSubtleColour;
    // Hidden until needed. PageArrows gets the object through emptyNote and has the page count
    // from the grid to go by.
    soon.gameObject().SetActive(false);
    levelArrows.emptyNote = &soon.gameObject();
    levels.SetActive(false);
    return picking;
}

// "Quit the game?" with Yes and No, over everything; Esc or No closes it.
GameObject& BuildQuitQuestion(Scene& scene) {
    // A root object and not a child of a page, so hiding a page does not hide the question with
    // it.
    GameObject& dialog = scene.CreateObject("QuitQuestion");
    dialog.transform().SetPosition(kScreenCentre);
    UIPanel& panel = dialog.AddComponent<UIPanel>(640.0f, 280.0f);
    panel.color = kPageColour;
    panel.dimScreen = 0.6f;
    panel.modal = true;
    // The back key gives the same result as No: the dialog is only hidden, never destroyed, so the
    // same object can be shown again.
    panel.onBack = [&dialog] { dialog.SetActive(false); };
    Label(scene, dialog, "QuitQuestionText", {0.0f, 60.0f, 0.0f}, kQuitQuestionTerm, 38.0f, true, 580.0f).color =
        kTitleColour;
    // Builds one answer button with its own click function and no menu event. The name is copied
    // and not moved into the child, because it is needed again for the label: "QuitNo" gets
    // "QuitNoLabel".
    auto answer = [&](std::string name, float x, ButtonLook look, std::string_view term, std::function<void()> act) {
        GameObject& button = scene.CreateChild(dialog, name, {x, -60.0f, 0.0f});
        UIButton& press = button.AddComponent<UIButton>(200.0f, 72.0f);
        press.clickOnRelease = true;
        press.look = look;
        press.onClick = std::move(act);
        Label(scene, button, name + "Label", {}, term, 32.0f, true, 176.0f);
    };
    answer("QuitNo", -130.0f, ButtonLook::Plain, kNoTerm, [&dialog] { dialog.SetActive(false); });
    answer("QuitYes", 130.0f, ButtonLook::Primary, kYesTerm, [&scene] { scene.engine().RequestQuit(); });
    dialog.SetActive(false);
    return dialog;
}

// Besides the page, the two toggle buttons are handed back, because the script that changes their
// pictures is created later in BuildMainMenu.
struct SettingsPage {
    GameObject* page = nullptr;
    GameObject* soundButton = nullptr;
    GameObject* musicButton = nullptr;
};

SettingsPage BuildSettingsPage(Scene& scene) {
    SettingsPage settings;
    GameObject& page = Page(scene, "Settings", 960.0f, 600.0f, kPageColour);
    settings.page = &page;
    Title(scene, page, kSettingsTerm);

    // The language row: the button shows the current flag; the choices fold out leftwards from
    // just left of it.
    constexpr Vector3 kLanguageButtonAt{330.0f, 60.0f, 0.0f};
    constexpr float kFlagW = 112.0f;
    constexpr float kFlagH = 76.0f;
    UIText& languageLabel = Label(scene, page, "LanguageLabel", {0.0f, 150.0f, 0.0f}, kLanguageTerm, 30.0f);
    languageLabel.color = kSubtleColour;
    GameObject& languageButton = scene.CreateChild(page, std::string(EventName::LanguageButton), kLanguageButtonAt);
    // Pictures are found by joining "Flag" and the language string, here and in the loop below. A
    // newly added language therefore needs a picture named that way. The button starts with the
    // default language's flag, and the script gets the image so that it can change it.
    UIImage& chosenFlag = languageButton.AddComponent<UIImage>(
        "Flag" + std::string(Localisation::kDefaultLanguage), kFlagW, kFlagH);
    UIButton& languagePress = languageButton.AddComponent<UIButton>(kFlagW, kFlagH);
    languagePress.clickOnRelease = true;
    languagePress.look = ButtonLook::Invisible;
    LanguageButtonScript& languageScript = languageButton.AddComponent<LanguageButtonScript>();
    languageScript.chosenLanguageImage = &chosenFlag;
    // The offset is read from the script just added, so the choices and the script agree on one
    // distance. Every choice starts at this same spot, hidden.
    const Vector3 folded{kLanguageButtonAt.x + languageScript.languageMoveAmount, kLanguageButtonAt.y, 0.0f};
    for (const std::string& language : scene.engine().localisation.AvailableLanguages()) {
        // The object's name is the plain language string. LanguagePickScript is given no field
        // here, so the name must stay exactly the language it stands for.
        GameObject& choice = scene.CreateChild(page, language, folded);
        UIImage& flag = choice.AddComponent<UIImage>("Flag" + language, kFlagW, kFlagH);
        UIButton& press = choice.AddComponent<UIButton>(kFlagW, kFlagH);
        press.clickOnRelease = true;
        press.look = ButtonLook::Invisible;
        choice.AddComponent<LanguagePickScript>();
        choice.SetActive(false);
        // Objects and flags are added in pairs, so the same index in both lists means the same
        // language.
        languageScript.languangeObjects.push_back(&choice);
        languageScript.imagesOfLanguages.push_back(&flag);
    }

    // Both pictures start in the "on" state whatever the player has saved. The buttons are kept in
    // the struct for the script that swaps their pictures.
    settings.soundButton = &RoundButtonWithCaption(scene, page, EventName::SoundButton, {-190.0f, -70.0f, 0.0f},
                                                   "SoundOnIcon", kSoundTerm);
    settings.musicButton = &RoundButtonWithCaption(scene, page, EventName::MusicButton, {190.0f, -70.0f, 0.0f},
                                                   "MusicOnIcon", kMusicTerm);
    // Between them, the mouse's aim guide: a switch of its own, not a menu event. Its caption has
    // room for the longest language's name on one line.
    GameObject& aim = scene.CreateChild(page, "AimGuideButton", {0.0f, -70.0f, 0.0f});
    UIImage& aimPicture = aim.AddComponent<UIImage>("AimOnIcon", kRoundButton, kRoundButton);
    UIButton& aimPress = aim.AddComponent<UIButton>(kRoundButton, kRoundButton);
    aimPress.clickOnRelease = true;
    aimPress.look = ButtonLook::Round;
    AimGuideSwitch& aimSwitch = aim.AddComponent<AimGuideSwitch>();
    aimSwitch.picture = &aimPicture;
    // The switch is captured by reference and sits on the same object as the button, so it lives
    // as long as the click can happen. The button has no DefaultButtonScript, which keeps the
    // click out of the menu's events.
    aimPress.onClick = [&aimSwitch] { aimSwitch.Toggle(); };
    Label(scene, aim, "AimGuideButtonCaption", {0.0f, -kRoundButton * 0.5f - 22.0f, 0.0f}, kAimGuideTerm, 24.0f, false,
          250.0f)
        .color = kSubtleColour;

    GameObject& ok = MenuButton(scene, page, EventName::OkButton, {0.0f, -225.0f, 0.0f}, 240.0f, 80.0f,
                                ButtonLook::Primary);
    Label(scene, ok, "OkLabel", {}, kOkTerm, 36.0f, true, 200.0f);
    BackButton(scene, page, EventName::GoBackButton);
    // Hidden only after the last child is in place. The language choices have their own inactive
    // state, so showing the page does not unfold them.
    page.SetActive(false);
    return settings;
}

GameObject& BuildLeaderboardPage(Scene& scene) {
    // Makes only the frame, title and back button. BuildMainMenu passes the page to
    // BuildLeaderboardPanel for its contents.
    GameObject& page = Page(scene, "LeaderboardCanvas", 960.0f, 600.0f, kPageColour);
    Title(scene, page, kLeaderboardTerm);
    BackButton(scene, page, EventName::RankingBack);
    page.SetActive(false);
    return page;
}

// The canvas is the parent of both pages: switching it off hides the shop as a whole, while the
// two pages are switched separately to move between boosters and gems.
struct Shop {
    GameObject* canvas = nullptr;
    GameObject* boosters = nullptr;
    GameObject* gems = nullptr;
};

Shop BuildShop(Scene& scene) {
    Shop shop;
    GameObject& canvas = Page(scene, "ShopCanvas", kScreenW, kScreenH, kShopColour);
    shop.canvas = &canvas;

    GameObject& boosters = scene.CreateChild(canvas, "ShopBoosters", {});
    shop.boosters = &boosters;
    Title(scene, boosters, kBoosterShopTerm);
    BackButton(scene, boosters, EventName::BoostersBack);
    GameObject& forward = MenuButton(scene, boosters, EventName::BoostersForward, {440.0f, -280.0f, 0.0f}, 300.0f,
                                     84.0f, ButtonLook::Plain);
    scene.CreateChild(forward, "GemShopIcon", {-105.0f, 0.0f, 0.0f}).AddComponent<UIImage>("GemIcon", 48.0f, 48.0f);
    Label(scene, forward, "GemShopLabel", {30.0f, 0.0f, 0.0f}, kGemShopTerm, 32.0f, true, 210.0f);

    GameObject& gems = scene.CreateChild(canvas, "ShopGems", {});
    shop.gems = &gems;
    Title(scene, gems, kGemShopTerm);
    BackButton(scene, gems, EventName::GemsBack);
    // Only the gem page is switched off inside the canvas, so the shop first opens on the
    // boosters.
    gems.SetActive(false);

    // BuildMainMenuEconomy at the end of BuildMainMenu gets the same pages, width and scale.
    // Change both calls together, or the two builders would work from different measures.
    BuildShopWares(scene, ShopPages{&canvas, &boosters, &gems, kScreenW, 1.0f});
    // The purchase confirmation of both pages, wiped when the shop closes.
    UIText& bought = scene.CreateChild(canvas, "BoughtToolTip", {0.0f, -180.0f, 0.0f}).AddComponent<UIText>("", 28.0f);
    bought.color = kTitleColour;
    // The text hangs on the canvas and not on one of the pages, so it stays visible when the
    // player changes page. It is made after the wares, which places it over them. The script sits
    // on the canvas because that is the object that goes on and off with the shop.
    canvas.AddComponent<ShopCanvasClearText>().boughtToolTipText = &bought;
    canvas.SetActive(false);
    return shop;
}

}  // namespace

// Expects the level-flow objects to be in the scene already: MainInterface, LevelHandler and
// BackButton are looked up by name, inactive ones included. A missing MainInterface is created, a
// missing handler leaves null pointers in the scripts below, and a missing back button skips its
// wiring. Objects are made from back to front, so moving a block also changes what covers what.
void BuildMainMenu(Scene& scene) {
    // The menu's pictures and texts, back to front.
    GameObject& staticCanvas = scene.CreateObject("StaticCanvas");
    staticCanvas.transform().SetPosition(kScreenCentre);
    scene.CreateChild(staticCanvas, "MenuBackdrop", {}).AddComponent<UIImage>("MenuBackdrop", kScreenW, kScreenH);

    // The top page is made with the level-flow objects, so the back key knows it; it is filled here.
    GameObject* found = scene.FindIncludingInactive("MainInterface");
    GameObject& mainInterface = found ? *found : scene.CreateObject("MainInterface");
    mainInterface.transform().SetPosition(kScreenCentre);
    BuildTitlePage(scene, mainInterface);

    // The extra card is the placeholder world. Four world names give 5 cards, which is as many as
    // kWorldSprites has pictures, so a new world needs a new picture placed before the last entry.
    const int worldCount = static_cast<int>(LevelData::kWorldNameTerms.size()) + 1;
    WorldPicking picking = BuildWorldPicking(scene, worldCount);
    picking.canvas->SetActive(false);

    // The back button of the world pages is a root object of its own, outside the world canvas.
    // Showing or hiding the canvas therefore leaves it alone, and the menu script gets it
    // separately as worldPickHud.
    GameObject& worldPickHud = scene.CreateObject("WorldPickHud");
    worldPickHud.transform().SetPosition(kScreenCentre);
    BackButton(scene, worldPickHud, EventName::BackButtonWorldHUD);
    worldPickHud.SetActive(false);

    SettingsPage settings = BuildSettingsPage(scene);
    GameObject& leaderboard = BuildLeaderboardPage(scene);
    BuildLeaderboardPanel(scene, leaderboard);
    Shop shop = BuildShop(scene);

    // The menu's behaviour, on objects that are always on, so each starts with the scene. The
    // world list comes first: the carousel and the grid read it, and it must hear a language change
    // before they do.
    LevelHandler* levelHandler = nullptr;
    // Both the object and its component may be absent. The pointer then stays null and is passed
    // on like that to three scripts.
    if (GameObject* handlerObject = scene.FindIncludingInactive("LevelHandler")) {
        levelHandler = handlerObject->GetComponent<LevelHandler>();
    }
    LevelData& levelData = scene.CreateObject("LevelData").AddComponent<LevelData>();
    scene.CreateObject("LocalizationScript").AddComponent<LocalizationScript>();

    SoundAndMusicSpriteChanger& toggles =
        scene.CreateObject("SoundAndMusicSpriteChanger").AddComponent<SoundAndMusicSpriteChanger>();
    // The script receives the button objects and not their images, so it has to find the picture
    // on them itself.
    toggles.soundImage = settings.soundButton;
    toggles.musicImage = settings.musicButton;

    CellViewMaker& cellViewMaker = scene.CreateObject("CellViewMaker").AddComponent<CellViewMaker>();
    WorldMaker& worldMaker = scene.CreateObject("WorldMaker").AddComponent<WorldMaker>();
    ScrollCanvasManager& scrollCanvasManager =
        scene.CreateObject("ScrollCanvasManager").AddComponent<ScrollCanvasManager>();
    LevelScrollerController& levelScrollerController =
        scene.CreateObject("LevelScrollerController").AddComponent<LevelScrollerController>();

    // The four scripts are all created before any field is set, because they point at each other:
    // CellViewMaker needs the scroller controller, and the controller needs CellViewMaker. Setting
    // fields while creating them would leave one side without its partner.
    cellViewMaker.pageViews = picking.pages;
    cellViewMaker.levelScrollerController = &levelScrollerController;
    cellViewMaker.levelScroller = picking.grid;
    cellViewMaker.scrollCanvasManager = &scrollCanvasManager;
    cellViewMaker.screenWidth = kScreenW;
    cellViewMaker.screenHeight = kScreenH;

    worldMaker.worldCarousel = picking.carousel;
    // Cards and pictures run in the same world order, so one index serves both lists. The
    // placeholder is last in each.
    worldMaker.worldCards = picking.worldCards;
    worldMaker.levelData = &levelData;
    worldMaker.levelHandler = levelHandler;
    worldMaker.worldPanel = picking.canvas;
    worldMaker.worldSprites.assign(kWorldSprites.begin(), kWorldSprites.end());

    scrollCanvasManager.worldScrollCanvas = picking.worldScrollCanvas;
    scrollCanvasManager.levelScrollCanvas = picking.levelScrollCanvas;
    scrollCanvasManager.levelHandler = levelHandler;
    scrollCanvasManager.worldNameText = picking.worldNameText;
    scrollCanvasManager.levelScrollerController = &levelScrollerController;
    scrollCanvasManager.worldCarousel = picking.carousel;
    // The same grid goes to CellViewMaker, this manager, the scroller controller and the main menu
    // script. If the grid is ever replaced, all four must get the new one.
    scrollCanvasManager.scroller = picking.grid;

    levelScrollerController.myScroller2 = picking.grid;
    levelScrollerController.levelHandler = levelHandler;
    levelScrollerController.levelData = &levelData;
    levelScrollerController.worldNameText = picking.worldNameText;
    levelScrollerController.cellViewMaker = &cellViewMaker;

    MainMenuHandlerScript& menu = scene.CreateObject("MainMenuHandler").AddComponent<MainMenuHandlerScript>();
    // The shop is listed by its two pages, while the canvas around them goes into shopCanvas.
    // Showing a shop page therefore takes both: the page and its parent must be active. The
    // backdrop is kept apart too, in staticCanvas.
    menu.canvases = {&mainInterface, picking.canvas, settings.page, &leaderboard, shop.boosters, shop.gems};
    menu.worldPickHud = &worldPickHud;
    menu.shopCanvas = shop.canvas;
    menu.staticCanvas = &staticCanvas;
    menu.scrollCanvasManager = &scrollCanvasManager;
    menu.worldMaker = &worldMaker;
    menu.levelListScroller = picking.grid;

    // The back key steps back from a page the way the page's own back button does.
    if (GameObject* backObject = scene.FindIncludingInactive("BackButton")) {
        if (BackButtonScript* back = backObject->GetComponent<BackButtonScript>()) {
            back->MainInterface = &mainInterface;
            // The dialog is built only when there is a back script to open it. It comes after the
            // pages, so it is drawn over them.
            back->quitQuestion = &BuildQuitQuestion(scene);
            // Each page is paired with the event its own back button was built with. If a page
            // builder changes its event, the pair here must follow, or the key and the button
            // would do different things. The world pages are not in this list.
            back->menuPageBackEvents = {{settings.page, std::string(EventName::GoBackButton)},
                                        {&leaderboard, std::string(EventName::RankingBack)},
                                        {shop.gems, std::string(EventName::GemsBack)},
                                        {shop.boosters, std::string(EventName::BoostersBack)}};
        }
    }
    // Comes last because it needs the finished shop pages, and it must receive the same measures
    // as BuildShopWares did.
    BuildMainMenuEconomy(scene, ShopPages{shop.canvas, shop.boosters, shop.gems, kScreenW, 1.0f});
}

}  // namespace vortex
