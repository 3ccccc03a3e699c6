// Builds the level's panel (pause menu, rewind offer, defeat and victory screens) as one modal card
// over a dimmed screen, the level screen's pause and help buttons, the help card, the store-review
// dialog, and the stand-in that passes the restart and next-level buttons on to the level loading.
#include "scenes/PanelBuilder.h"

#include "economy/InterstitialAdScript.h"
#include "menus/DefaultButtonScript.h"
#include "menus/DisplayHighScoreText.h"
#include "menus/HelpCardScript.h"
#include "menus/LeaderboardTextMovingIn.h"
#include "menus/PauseButtonX.h"
#include "menus/PausedGamePanelManager.h"
#include "menus/RotateFireScript.h"
#include "menus/ScoreDisplayOnPauseMenuCanvas.h"
#include "menus/SoundAndMusicSpriteChanger.h"
#include "menus/VictoryTally.h"
#include "menus/WatchRunButton.h"
#include "menus/WorldCompleteCard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/render/Animator.h"
#include "platform/services/StoreReviewDialog.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "scenes/LevelDefinition.h"
#include "scoring/ScoreManager.h"
#include "wiring/EventName.h"

#include <string>
#include <string_view>

namespace vortex {

namespace {

// Texts of the panel, the help card and the review dialog, as translation terms.
constexpr std::string_view kScoreTerm = "score";
constexpr std::string_view kPausedTerm = "paused";
constexpr std::string_view kResumeTerm = "resume";
constexpr std::string_view kWatchVideoTerm = "watchVideo";
constexpr std::string_view kUseGemsTerm = "useGems";
constexpr std::string_view kNextLevelTerm = "nextLevel";
constexpr std::string_view kRestartTerm = "restart";
constexpr std::string_view kMainMenuTerm = "mainMenu";
constexpr std::string_view kHelpTerm = "help";
constexpr std::string_view kRateTitleTerm = "rateTitle";
constexpr std::string_view kRateMessageTerm = "rateMessage";
constexpr std::string_view kRateNowTerm = "rateNow";
constexpr std::string_view kRateLaterTerm = "rateLater";

// Reference-screen pixels (1280 x 720, origin bottom-left); positions inside a card are relative
// to the card's centre.
constexpr Vector3 kScreenCentre{640.0f, 360.0f, 0.0f};
constexpr float kCardWidth = 600.0f;
constexpr float kCardHeight = 560.0f;
constexpr float kDimScreen = 0.6f;

constexpr float kCornerButtonSize = 60.0f;
constexpr Vector3 kSoundButtonAt{-255.0f, 235.0f, 0.0f};
constexpr Vector3 kMusicButtonAt{-180.0f, 235.0f, 0.0f};
constexpr Vector3 kCloseButtonAt{255.0f, 235.0f, 0.0f};
constexpr Vector3 kHeadlineAt{0.0f, 232.0f, 0.0f};
constexpr float kHeadlineFontSize = 46.0f;
constexpr float kHeadlineWidth = 440.0f;
constexpr Vector3 kResumeButtonAt{0.0f, 70.0f, 0.0f};
constexpr Vector3 kFireworksAt{0.0f, 110.0f, 0.0f};
constexpr Vector3 kScoreAt{0.0f, 88.0f, 0.0f};
constexpr float kScoreFontSize = 60.0f;
// The "Score" caption sits above the number.
constexpr Vector3 kScoreLabelOffset{0.0f, 50.0f, 0.0f};
constexpr float kScoreLabelFontSize = 22.0f;
constexpr Vector3 kRewindTextAt{0.0f, 110.0f, 0.0f};
constexpr Vector3 kHighScoreAt{0.0f, 0.0f, 0.0f};
// The victory card's stars sit between the headline and the score, clear of both; the bonus being
// counted, under the score.
constexpr Vector3 kStarRowAt{0.0f, 174.0f, 0.0f};
constexpr float kStarSize = 40.0f;
constexpr float kStarSpacing = 62.0f;
constexpr Vector3 kBonusLineAt{0.0f, 40.0f, 0.0f};
constexpr float kBonusFontSize = 24.0f;
// The leaderboard line slides in from the left screen edge to its place under the high-score line.
constexpr Vector3 kLeaderboardStartAt{-640.0f, -30.0f, 0.0f};
constexpr float kNewsFontSize = 28.0f;
constexpr float kTextWidth = 520.0f;
// The rewind offer's two ways to pay stand one above the other, wide enough for each language's
// label on one line (the next-level button under them is hidden while the offer shows).
constexpr Vector3 kWatchVideoAt{0.0f, -20.0f, 0.0f};
constexpr Vector3 kUseGemsAt{0.0f, -110.0f, 0.0f};
constexpr float kOfferButtonWidth = 380.0f;
constexpr Vector3 kNextLevelAt{0.0f, -115.0f, 0.0f};
constexpr Vector3 kRestartAt{-140.0f, -210.0f, 0.0f};
constexpr Vector3 kMainMenuAt{140.0f, -210.0f, 0.0f};
constexpr float kWideButtonWidth = 270.0f;
constexpr Vector3 kWatchRunAt{227.0f, -115.0f, 0.0f};
constexpr float kWatchRunWidth = 128.0f;
constexpr std::string_view kWatchRunTerm = "watch";
constexpr float kPrimaryButtonWidth = 310.0f;
constexpr float kButtonHeight = 68.0f;
constexpr float kButtonFontSize = 26.0f;
constexpr float kButtonIconSize = 36.0f;

// The world-complete card, over the victory card.
constexpr float kWorldCardWidth = 560.0f;
constexpr float kWorldCardHeight = 460.0f;

// The help button stands below the shop button, in the column under the pause button.
constexpr ScreenRect kHelpButtonRect{1190.0f, 470.0f, 70.0f, 70.0f};
// Wide and tall enough that each line of help fits on two lines in every language, with room
// between them.
constexpr float kHelpCardWidth = 720.0f;
constexpr float kHelpCardHeight = 420.0f;
constexpr float kReviewCardWidth = 560.0f;
constexpr float kReviewCardHeight = 340.0f;

// The sound and music toggle pictures; the toggles show the player's settings.
constexpr std::string_view kSoundOnIcon = "SoundOnIcon";
constexpr std::string_view kSoundOffIcon = "SoundOffIcon";
constexpr std::string_view kMusicOnIcon = "MusicOnIcon";
constexpr std::string_view kMusicOffIcon = "MusicOffIcon";

Vector3 CentreOf(const ScreenRect& rect) { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0.0f}; }

UIText& AddText(GameObject& object, float fontSize, float maxWidth, bool bold = false) {
    UIText& text = object.AddComponent<UIText>("", fontSize);
    text.maxWidth = maxWidth;
    text.bold = bold;
    return text;
}

// A translated line of text.
GameObject& TermText(Scene& scene, GameObject& parent, std::string name, Vector3 local, std::string_view term,
                     float fontSize, float maxWidth, bool bold = false) {
    GameObject& line = scene.CreateChild(parent, std::move(name), local);
    AddText(line, fontSize, maxWidth, bold);
    line.AddComponent<LocalizedText>(std::string(term));
    return line;
}

UIButton& AddButton(GameObject& object, float width, float height, ButtonLook look, bool clickOnRelease = true) {
    UIButton& button = object.AddComponent<UIButton>(width, height);
    button.clickOnRelease = clickOnRelease;
    button.look = look;
    return button;
}

// A round icon button; its script is the caller's.
GameObject& IconButton(Scene& scene, GameObject& parent, std::string name, Vector3 local, std::string_view icon) {
    GameObject& button = scene.CreateChild(parent, std::move(name), local);
    button.AddComponent<UIImage>(std::string(icon), kCornerButtonSize, kCornerButtonSize);
    AddButton(button, kCornerButtonSize, kCornerButtonSize, ButtonLook::Round);
    return button;
}

// A wide button with an icon at its left and a translated label; its script is the caller's.
GameObject& LabelButton(Scene& scene, GameObject& parent, std::string name, Vector3 local, std::string_view icon,
                        std::string_view term, float width, ButtonLook look) {
    GameObject& button = scene.CreateChild(parent, name, local);
    AddButton(button, width, kButtonHeight, look);
    const float iconX = -width * 0.5f + kButtonIconSize * 0.5f + 16.0f;
    scene.CreateChild(button, name + "Icon", {iconX, 0.0f, 0.0f})
        .AddComponent<UIImage>(std::string(icon), kButtonIconSize, kButtonIconSize);
    const float labelWidth = width - kButtonIconSize - 40.0f;
    TermText(scene, button, name + "Label", {kButtonIconSize * 0.5f + 8.0f, 0.0f, 0.0f}, term,
             kButtonFontSize, labelWidth, look == ButtonLook::Primary);
    return button;
}

// A button that emits the event of its own name.
GameObject& EventButton(Scene& scene, GameObject& parent, std::string_view event, Vector3 local, std::string_view icon,
                        std::string_view term, float width, ButtonLook look = ButtonLook::Plain) {
    GameObject& button = LabelButton(scene, parent, std::string(event), local, icon, term, width, look);
    button.AddComponent<DefaultButtonScript>();
    return button;
}

GameObject& ModalCard(Scene& scene, std::string name, float width, float height) {
    GameObject& card = scene.CreateObject(std::move(name));
    card.transform().SetPosition(kScreenCentre);
    UIPanel& panel = card.AddComponent<UIPanel>(width, height);
    panel.modal = true;
    panel.dimScreen = kDimScreen;
    return card;
}

// A sound or music toggle: the picture follows the player's setting.
GameObject& Toggle(Scene& scene, GameObject& parent, std::string_view event, Vector3 local, std::string_view icon) {
    GameObject& button = IconButton(scene, parent, std::string(event), local, icon);
    button.AddComponent<DefaultButtonScript>();
    return button;
}

// The panel's score line. The score keeper writes into "PauseScoreText"; the line it was given
// stands outside the card (under it, by drawing order), so it is replaced by one on the card.
UIText& BuildScoreDisplay(Scene& scene, GameObject& card) {
    if (GameObject* old = scene.FindIncludingInactive("PauseScoreText")) scene.Destroy(*old);
    GameObject& display = scene.CreateChild(card, "PauseScoreText", kScoreAt);
    UIText& score = AddText(display, kScoreFontSize, kTextWidth, true);
    score.SetText("0");
    display.AddComponent<ScoreDisplayOnPauseMenuCanvas>();
    TermText(scene, display, "PauseScoreLabel", kScoreLabelOffset, kScoreTerm, kScoreLabelFontSize, kTextWidth);
    display.SetActive(false);

    GameObject* keeper = scene.FindIncludingInactive("ScoreManager");
    if (ScoreManager* scoreManager = keeper ? keeper->GetComponent<ScoreManager>() : nullptr) {
        scoreManager->scoreDisplayOnPauseMenuCanvas = &score;
    } else {
        scene.engine().log.Write(LogSeverity::Warning, "level panel", "no score keeper; the panel's score stays 0");
    }
    return score;
}

// The victory card's stars and the line of the bonus being counted, both hidden until a win.
VictoryTally& BuildVictoryTally(Scene& scene, GameObject& card, UIText& score) {
    VictoryTally& tally = scene.CreateObject("VictoryTally").AddComponent<VictoryTally>();
    tally.score = &score;
    GameObject& row = scene.CreateChild(card, "VictoryStars", kStarRowAt);
    for (int i = 0; i < 3; ++i) {
        const Vector3 at{(static_cast<float>(i) - 1.0f) * kStarSpacing, 0.0f, 0.0f};
        tally.stars[i] = &scene.CreateChild(row, "VictoryStar" + std::to_string(i + 1), at)
                              .AddComponent<UIImage>("StarEmpty", kStarSize, kStarSize);
    }
    row.SetActive(false);
    tally.starRow = &row;
    GameObject& bonus = scene.CreateChild(score.gameObject(), "VictoryBonusLine", kBonusLineAt - kScoreAt);
    tally.bonusLine = &AddText(bonus, kBonusFontSize, kTextWidth);
    return tally;
}

// The card that closes a world, shown by the victory tally once its count is over.
GameObject& BuildWorldCompleteCard(Scene& scene, int world) {
    GameObject& card = ModalCard(scene, "WorldCompleteCard", kWorldCardWidth, kWorldCardHeight);
    WorldCompleteCard& script = card.AddComponent<WorldCompleteCard>();
    script.world = world;
    TermText(scene, card, "WorldCompleteTitle", {0.0f, 175.0f, 0.0f}, WorldCompleteCard::kWorldCompleteTerm, 44.0f,
             kWorldCardWidth - 60.0f, true);
    GameObject& name = scene.CreateChild(card, "WorldCompleteName", {0.0f, 120.0f, 0.0f});
    script.worldName = &AddText(name, 30.0f, kWorldCardWidth - 60.0f);
    script.worldName->color = {1.0f, 0.84f, 0.35f, 1.0f};
    TermText(scene, card, "WorldStarsLabel", {0.0f, 62.0f, 0.0f}, WorldCompleteCard::kWorldStarsTerm, 22.0f,
             kWorldCardWidth - 60.0f);
    scene.CreateChild(card, "WorldStarsIcon", {-80.0f, 18.0f, 0.0f}).AddComponent<UIImage>("StarFull", 50.0f, 50.0f);
    GameObject& stars = scene.CreateChild(card, "WorldStarsText", {30.0f, 18.0f, 0.0f});
    script.starsText = &AddText(stars, 40.0f, 200.0f, true);
    TermText(scene, card, "WorldTotalLabel", {0.0f, -40.0f, 0.0f}, WorldCompleteCard::kTotalScoreTerm, 22.0f,
             kWorldCardWidth - 60.0f);
    GameObject& total = scene.CreateChild(card, "WorldTotalText", {0.0f, -85.0f, 0.0f});
    script.totalText = &AddText(total, 44.0f, kWorldCardWidth - 60.0f, true);
    GameObject& next = LabelButton(scene, card, "WorldCompleteContinue", {0.0f, -165.0f, 0.0f}, "NextIcon",
                                   WorldCompleteCard::kContinueTerm, kPrimaryButtonWidth, ButtonLook::Primary);
    // Putting the card away leaves the victory card with its ways on.
    next.GetComponent<UIButton>()->onClick = [&card] { card.SetActive(false); };
    card.SetActive(false);
    return card;
}

void BuildLevelScreenButtons(Scene& scene, const LevelDefinition& level, PausedGamePanelManager& manager) {
    // The cannon's touch filter already keeps the pause button's rectangle free, so the button
    // leaves the press to it.
    const ScreenRect& pauseRect = level.cannonTargetValidity.pauseButton;
    GameObject& pause = scene.CreateObject(std::string(EventName::PauseButton));
    pause.transform().SetPosition(CentreOf(pauseRect));
    pause.AddComponent<UIImage>("PauseIcon", pauseRect.width, pauseRect.height);
    AddButton(pause, pauseRect.width, pauseRect.height, ButtonLook::Round, false).takesPress = false;
    pause.AddComponent<DefaultButtonScript>();
    manager.pausedButton = &pause;

    GameObject& help = scene.CreateObject(std::string(EventName::HelpButton));
    help.transform().SetPosition(CentreOf(kHelpButtonRect));
    help.AddComponent<UIImage>("HelpIcon", kHelpButtonRect.width, kHelpButtonRect.height);
    // The touch filter does not know this button, so the button takes its presses itself.
    AddButton(help, kHelpButtonRect.width, kHelpButtonRect.height, ButtonLook::Round, false);
    help.AddComponent<DefaultButtonScript>();
    manager.helpButton = &help;
}

void BuildPanelCard(Scene& scene, PausedGamePanelManager& manager, DisplayHighScoreText& news, int level) {
    GameObject& card = ModalCard(scene, "PausePanel", kCardWidth, kCardHeight);
    manager.pausePanel = &card;

    // Victory decoration first, so it is drawn behind the score.
    GameObject& fireworks = scene.CreateChild(card, "Fireworks", kFireworksAt);
    fireworks.AddComponent<UIImage>("Fireworks", kCardWidth, 320.0f);
    manager.winningFireworksParticles = &fireworks.AddComponent<Animator>();
    GameObject& ring = scene.CreateChild(fireworks, "FireRing", {});
    ring.AddComponent<UIImage>("FireRing", 200.0f, 200.0f);
    ring.AddComponent<RotateFireScript>();
    fireworks.SetActive(false);
    manager.winningFireworks = &fireworks;

    // The plain pause menu: its title and a large resume button.
    GameObject& pausedGroup = scene.CreateChild(card, "PausedMenu", {});
    TermText(scene, pausedGroup, "PausedTitle", kHeadlineAt, kPausedTerm, kHeadlineFontSize, kHeadlineWidth, true);
    GameObject& resume = LabelButton(scene, pausedGroup, "ResumeButton", kResumeButtonAt, "PlayIcon", kResumeTerm,
                                     kPrimaryButtonWidth, ButtonLook::Primary);
    // Resumes exactly as the close button does on the pause menu.
    resume.AddComponent<PauseButtonX>();
    manager.pausedTitle = &pausedGroup;

    GameObject& headline = TermText(scene, card, "WinOrLoseText", kHeadlineAt, "", kHeadlineFontSize, kHeadlineWidth,
                                    true);
    headline.SetActive(false);
    manager.winOrLoseTextObject = &headline;
    manager.winOrLoseText = headline.GetComponent<UIText>();

    UIText& score = BuildScoreDisplay(scene, card);
    manager.scoreDisplayOnPauseMenuCanvas = &score.gameObject();
    manager.victoryTally = &BuildVictoryTally(scene, card, score);

    GameObject& rewind = TermText(scene, card, "RewindText", kRewindTextAt, "", 34.0f, kTextWidth);
    rewind.SetActive(false);
    manager.rewindText = rewind.GetComponent<UIText>();

    GameObject& highScore = scene.CreateChild(card, "HighScoreText", kHighScoreAt);
    news.highScoreObject = &highScore;
    news.newHighScoreText = &AddText(highScore, kNewsFontSize, kTextWidth);

    GameObject& leaderboard = scene.CreateChild(card, "LeaderboardLine", kLeaderboardStartAt);
    leaderboard.AddComponent<LeaderboardTextMovingIn>();
    scene.CreateChild(leaderboard, "Trophy", {-200.0f, 0.0f, 0.0f}).AddComponent<UIImage>("Trophy", 40.0f, 40.0f);
    GameObject& leaderboardLine = scene.CreateChild(leaderboard, "LeaderboardText", {20.0f, 0.0f, 0.0f});
    news.leaderBoardText = &AddText(leaderboardLine, kNewsFontSize, kTextWidth - 80.0f);
    leaderboard.SetActive(false);
    news.leaderBoard = &leaderboard;

    // The rewind offer's two ways to pay: a video, or gems.
    GameObject& video = EventButton(scene, card, EventName::WatchVideoAdds, kWatchVideoAt, "VideoIcon", kWatchVideoTerm,
                                    kOfferButtonWidth, ButtonLook::Primary);
    GameObject& gems = EventButton(scene, card, EventName::CurrencyUse, kUseGemsAt, "GemIcon", kUseGemsTerm,
                                   kOfferButtonWidth);
    video.SetActive(false);
    gems.SetActive(false);
    manager.watchVideoAdds = &video;
    manager.currencyUse = &gems;

    GameObject& next = EventButton(scene, card, EventName::LevelWonButton, kNextLevelAt, "NextIcon", kNextLevelTerm,
                                   kPrimaryButtonWidth, ButtonLook::Primary);
    next.SetActive(false);
    manager.nextLevelButton = &next;
    // Beside it, "watch" plays the level's kept run (when the program keeps runs).
    GameObject& watch = LabelButton(scene, card, std::string(EventName::WatchRun), kWatchRunAt, "PlayIcon", kWatchRunTerm,
                                    kWatchRunWidth, ButtonLook::Plain);
    watch.AddComponent<WatchRunButton>().level = level;
    watch.SetActive(false);
    manager.watchRunButton = &watch;
    manager.restartButton =
        &EventButton(scene, card, EventName::RestartButton, kRestartAt, "RestartIcon", kRestartTerm, kWideButtonWidth);
    manager.mainMenuButton =
        &EventButton(scene, card, EventName::MainMenuButton, kMainMenuAt, "HomeIcon", kMainMenuTerm, kWideButtonWidth);

    manager.soundButton = &Toggle(scene, card, EventName::SoundButton, kSoundButtonAt, kSoundOnIcon);
    manager.musicButton = &Toggle(scene, card, EventName::MusicButton, kMusicButtonAt, kMusicOnIcon);
    // On an object that stays on, so it listens from the level's start, after the settings holder
    // (which flips the switches on the same clicks and listens from its awake hook).
    SoundAndMusicSpriteChanger& pictures =
        scene.CreateObject("SoundAndMusicToggles").AddComponent<SoundAndMusicSpriteChanger>();
    pictures.soundImage = manager.soundButton;
    pictures.musicImage = manager.musicButton;
    pictures.soundOn = std::string(kSoundOnIcon);
    pictures.soundOff = std::string(kSoundOffIcon);
    pictures.musicOn = std::string(kMusicOnIcon);
    pictures.musicOff = std::string(kMusicOffIcon);

    GameObject& close = IconButton(scene, card, "PauseButtonX", kCloseButtonAt, "CloseIcon");
    manager.pauseButtonX = &close.AddComponent<PauseButtonX>();
    manager.xButton = &close;

    card.SetActive(false);
}

void BuildHelpCard(Scene& scene) {
    GameObject& card = ModalCard(scene, "HelpCard", kHelpCardWidth, kHelpCardHeight);
    TermText(scene, card, "HelpTitle", {0.0f, 150.0f, 0.0f}, kHelpTerm, 40.0f, kHeadlineWidth, true);
    constexpr std::string_view kHelpLineTerms[] = {"helpAim", "helpSwap", "helpMatch", "helpBoosters"};
    float y = 88.0f;
    for (std::string_view term : kHelpLineTerms) {
        TermText(scene, card, "HelpLine_" + std::string(term), {0.0f, y, 0.0f}, term, 24.0f,
                 kHelpCardWidth - 60.0f);
        y -= 68.0f;
    }
    GameObject& close = IconButton(scene, card, "HelpCloseButton",
                                   {kHelpCardWidth * 0.5f - 45.0f, kHelpCardHeight * 0.5f - 45.0f, 0.0f}, "CloseIcon");
    card.SetActive(false);

    HelpCardScript& help = scene.CreateObject("Help").AddComponent<HelpCardScript>();
    help.helpCard = &card;
    help.closeButton = &close;
}

void BuildStoreReviewDialog(Scene& scene) {
    // The holder stays on, so the dialog serves review requests for as long as the level is loaded.
    GameObject& holder = scene.CreateObject("StoreReviewDialog");
    GameObject& card = scene.CreateObject("RateDialog", "Untagged", &holder.transform());
    card.transform().SetPosition(kScreenCentre);
    UIPanel& panel = card.AddComponent<UIPanel>(kReviewCardWidth, kReviewCardHeight);
    panel.modal = true;
    panel.dimScreen = kDimScreen;

    TermText(scene, card, "RateTitle", {0.0f, 120.0f, 0.0f}, kRateTitleTerm, 36.0f, kReviewCardWidth - 60.0f, true);
    TermText(scene, card, "RateMessage", {0.0f, 60.0f, 0.0f}, kRateMessageTerm, 24.0f, kReviewCardWidth - 60.0f);

    GameObject& link = scene.CreateChild(card, "StorePageLink", {0.0f, -5.0f, 0.0f});
    UIButton& linkButton = AddButton(link, kReviewCardWidth - 60.0f, 48.0f, ButtonLook::Invisible);
    scene.CreateChild(link, "StorePageLinkIcon", {-(kReviewCardWidth - 60.0f) * 0.5f + 24.0f, 0.0f, 0.0f})
        .AddComponent<UIImage>("LinkIcon", 32.0f, 32.0f);
    GameObject& address = scene.CreateChild(link, "StorePageAddress", {20.0f, 0.0f, 0.0f});
    UIText& addressText = AddText(address, 22.0f, kReviewCardWidth - 140.0f);
    addressText.color = {0.55f, 0.78f, 1.0f, 1.0f};

    GameObject& rateNow = LabelButton(scene, card, "RateNow", {-130.0f, -100.0f, 0.0f}, "StarFull", kRateNowTerm,
                                      220.0f, ButtonLook::Primary);
    GameObject& rateLater = LabelButton(scene, card, "RateLater", {130.0f, -100.0f, 0.0f}, "CloseIcon", kRateLaterTerm,
                                        220.0f, ButtonLook::Plain);
    card.SetActive(false);

    StoreReviewDialog& dialog = holder.AddComponent<StoreReviewDialog>();
    dialog.dialog = &card;
    dialog.addressText = &addressText;
    dialog.linkButton = &linkButton;
    dialog.rateNowButton = rateNow.GetComponent<UIButton>();
    dialog.rateLaterButton = rateLater.GetComponent<UIButton>();
}

}  // namespace

void BuildPanels(Scene& scene, const LevelDefinition& level) {
    PausedGamePanelManager& manager = scene.CreateObject("PausedGamePanelManager").AddComponent<PausedGamePanelManager>();
    // On an object that stays on: the final score is announced while the panel is still hidden.
    DisplayHighScoreText& news = scene.CreateObject("HighScoreNews").AddComponent<DisplayHighScoreText>();
    scene.CreateObject("InterstitialAdScript").AddComponent<InterstitialAdScript>();

    BuildLevelScreenButtons(scene, level, manager);
    BuildPanelCard(scene, manager, news, level.level);
    if (const int world = WorldCompleteCard::WorldEndedBy(level.level); world > 0 && manager.victoryTally) {
        manager.victoryTally->afterCount = &BuildWorldCompleteCard(scene, world);
    }
    BuildHelpCard(scene);
    BuildStoreReviewDialog(scene);
}

}  // namespace vortex
