#include "scenes/LeaderboardBuilder.h"

#include "leaderboard/ChangeNameDialogScript.h"
#include "leaderboard/LB_Controller.h"
#include "leaderboard/Leaderboard.h"
#include "menus/DefaultButtonScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITextField.h"
#include "scenes/LevelLocator.h"
#include "wiring/EventName.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace vortex {

namespace {

// Positions are relative to the page's centre on the 1280 x 720 reference screen; the page's
// backdrop is 960 x 600. The board fills the left column, the player's own line the right one.
constexpr float kRowTop = 185.0f;
constexpr float kRowStep = 40.0f;
constexpr float kRankRight = -390.0f;
constexpr float kNameLeft = -370.0f;
constexpr float kScoreRight = 70.0f;
constexpr float kRowFont = 28.0f;
constexpr float kOwnColumn = 290.0f;
// The board's column, from the rank numbers to the totals, and the player's own row's bar in it.
constexpr float kBoardCentre = -175.0f;
constexpr float kBoardWidth = 540.0f;
constexpr Color kOwnRowColour{1.0f, 0.80f, 0.35f, 0.38f};
// Under the tenth row, the board's error line in its column; under the change-name button, the
// name feedback in the player's column. Each has room for two lines, so that neither covers a row,
// the button or the other in any language.
constexpr float kErrorLineY = -230.0f;
constexpr float kFeedbackLineY = -230.0f;
constexpr float kFeedbackWidth = 360.0f;
constexpr float kFeedbackFont = 24.0f;

// The longest name the leaderboard service takes by default (its --max-name-length), in
// characters: a longer one would only come back refused.
constexpr int kMaxNameLength = 32;

constexpr std::string_view kYourNameTerm = "yourName";
constexpr std::string_view kYourTotalTerm = "yourTotal";
constexpr std::string_view kChangeNameTerm = "changeName";
constexpr std::string_view kLeaderboardErrorTerm = "leaderboardError";
constexpr std::string_view kVerifiedTotalsTerm = "verifiedTotals";
constexpr std::string_view kOkTerm = "ok";
constexpr std::string_view kCancelTerm = "cancel";

constexpr Color kTitleColour{1.0f, 0.93f, 0.70f, 1.0f};
constexpr Color kSubtleColour{0.78f, 0.84f, 1.0f, 1.0f};
constexpr Color kPodiumColour{1.0f, 0.84f, 0.40f, 1.0f};
constexpr Color kWarningColour{1.0f, 0.62f, 0.45f, 1.0f};
constexpr Color kDialogColour{0.07f, 0.09f, 0.22f, 0.98f};

UIText& Text(Scene& scene, GameObject& parent, std::string name, Vector3 at, float size, TextAlign align,
             Color colour = {1.0f, 1.0f, 1.0f, 1.0f}, float maxWidth = 0.0f) {
    UIText& text = scene.CreateChild(parent, std::move(name), at).AddComponent<UIText>("", size);
    text.align = align;
    text.color = colour;
    text.maxWidth = maxWidth;
    return text;
}

UIText& Label(Scene& scene, GameObject& parent, std::string name, Vector3 at, std::string_view term, float size,
              Color colour, float maxWidth, bool bold = false) {
    UIText& text = Text(scene, parent, std::move(name), at, size, TextAlign::Center, colour, maxWidth);
    text.bold = bold;
    text.gameObject().AddComponent<LocalizedText>(std::string(term));
    return text;
}

// A button named after the event its click emits, with a translated label.
GameObject& EventButton(Scene& scene, GameObject& parent, std::string_view event, Vector3 at, float w, float h,
                        ButtonLook look, std::string_view labelTerm) {
    GameObject& button = scene.CreateChild(parent, std::string(event), at);
    UIButton& press = button.AddComponent<UIButton>(w, h);
    press.clickOnRelease = true;
    press.look = look;
    button.AddComponent<DefaultButtonScript>();
    Label(scene, button, std::string(event) + "Label", {}, labelTerm, 32.0f, {1.0f, 1.0f, 1.0f, 1.0f}, w - 24.0f, true);
    return button;
}

std::string ReadBadWords(Engine& engine, const std::string& dataDir) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / kBadWordsFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine.log.Write(LogSeverity::Warning, "leaderboard",
                         "cannot read " + path.string() + "; no name is refused for its words");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void BuildLeaderboardPanel(Scene& scene, GameObject& canvas) {
    BuildLeaderboardPanel(scene, canvas, LevelLocator::DefaultDataDir());
}

void BuildLeaderboardPanel(Scene& scene, GameObject& canvas, const std::string& dataDir) {
    // Built as one unit: every reference below is set before anything wakes.
    scene.BeginBuild();
    // The board is fetched as soon as the menu starts, so the lowest total on it is known to the
    // score keeping even when the player never opens this page.
    LB_Controller::CreateOnce(scene);

    // A trophy over the player's own line.
    scene.CreateChild(canvas, "Trophy", {kOwnColumn, 165.0f, 0.0f}).AddComponent<UIImage>("Trophy", 110.0f, 110.0f);

    // On an object that is always on, so it starts with the menu (see above).
    Leaderboard& board = scene.CreateObject("Leaderboard").AddComponent<Leaderboard>();
    board.badWordsFile = ReadBadWords(scene.engine(), dataDir);

    GameObject& rows = scene.CreateChild(canvas, "LeaderboardRows", {});
    for (int i = 0; i < Leaderboard::kShownRows; ++i) {
        const float y = kRowTop - kRowStep * static_cast<float>(i);
        const Color colour = i < 3 ? kPodiumColour : Color{1.0f, 1.0f, 1.0f, 1.0f};
        const std::string row = std::to_string(i + 1);
        // Made before the row's texts, so that it is drawn under them.
        GameObject& highlight = scene.CreateChild(rows, "OwnRowHighlight" + row, {kBoardCentre, y, 0.0f});
        highlight.AddComponent<UIPanel>(kBoardWidth, kRowStep - 4.0f).color = kOwnRowColour;
        highlight.SetActive(false);
        board.ownRowHighlights.push_back(&highlight);
        Text(scene, rows, "Rank" + row, {kRankRight, y, 0.0f}, kRowFont, TextAlign::Right, kSubtleColour)
            .SetText(row + ".");
        board.rankingUserNames.push_back(
            &Text(scene, rows, "RankingName" + row, {kNameLeft, y, 0.0f}, kRowFont, TextAlign::Left, colour, 300.0f));
        board.rankingUserScores.push_back(
            &Text(scene, rows, "RankingScore" + row, {kScoreRight, y, 0.0f}, kRowFont, TextAlign::Right, colour));
    }
    GameObject& error = scene.CreateChild(canvas, "LeaderboardError", {kBoardCentre, kErrorLineY, 0.0f});
    UIText& errorLine = error.AddComponent<UIText>("", 28.0f);
    errorLine.color = kWarningColour;
    errorLine.maxWidth = kBoardWidth;
    error.AddComponent<LocalizedText>(std::string(kLeaderboardErrorTerm));
    error.SetActive(false);
    board.errorText = &error;
    // In the error line's place, which it never shares the screen with: a board came.
    GameObject& verified =
        Label(scene, canvas, "VerifiedTotals", {kBoardCentre, kErrorLineY, 0.0f}, kVerifiedTotalsTerm, 26.0f,
              kSubtleColour, kBoardWidth)
            .gameObject();
    verified.SetActive(false);
    board.verifiedMark = &verified;

    Label(scene, canvas, "ThisUserNameLabel", {kOwnColumn, 80.0f, 0.0f}, kYourNameTerm, 26.0f, kSubtleColour, 320.0f);
    board.thisUserNameText = &Text(scene, canvas, "ThisUserName", {kOwnColumn, 42.0f, 0.0f}, 34.0f, TextAlign::Center,
                                   kTitleColour, 340.0f);
    board.thisUserNameText->bold = true;
    Label(scene, canvas, "CurrentTotalLabel", {kOwnColumn, -18.0f, 0.0f}, kYourTotalTerm, 26.0f, kSubtleColour, 320.0f);
    board.currentTotalScore = &Text(scene, canvas, "CurrentTotalScore", {kOwnColumn, -56.0f, 0.0f}, 34.0f,
                                    TextAlign::Center, kTitleColour, 340.0f);
    board.currentTotalScore->bold = true;
    board.currentTotalScore->SetNumber(0);
    EventButton(scene, canvas, EventName::ChangeUserNameButton, {kOwnColumn, -150.0f, 0.0f}, 340.0f, 72.0f,
                ButtonLook::Plain, kChangeNameTerm);

    // The name dialog, over the page, modal.
    GameObject& dialog = scene.CreateChild(canvas, "ChangeNameDialog", {0.0f, 25.0f, 0.0f});
    UIPanel& dialogPanel = dialog.AddComponent<UIPanel>(640.0f, 330.0f);
    dialogPanel.color = kDialogColour;
    dialogPanel.dimScreen = 0.6f;
    dialogPanel.modal = true;
    // The back key cancels the name change, as the dialog's cancel button does.
    dialogPanel.onBack = [&scene] { scene.engine().events.Emit(EventName::CancelChangeName); };
    Label(scene, dialog, "ChangeNameTitle", {0.0f, 115.0f, 0.0f}, kChangeNameTerm, 38.0f, kTitleColour, 580.0f, true);
    GameObject& fieldObject = scene.CreateChild(dialog, "NameField", {0.0f, 25.0f, 0.0f});
    UITextField& field = fieldObject.AddComponent<UITextField>(480.0f, 64.0f);
    field.maxLength = kMaxNameLength;
    Engine& engine = scene.engine();
    field.onSubmit = [&engine](const std::string&) { engine.events.Emit(EventName::OKChangeName); };
    board.inputedText = &field;
    EventButton(scene, dialog, EventName::CancelChangeName, {-130.0f, -90.0f, 0.0f}, 240.0f, 72.0f, ButtonLook::Plain,
                kCancelTerm);
    EventButton(scene, dialog, EventName::OKChangeName, {130.0f, -90.0f, 0.0f}, 240.0f, 72.0f, ButtonLook::Primary,
                kOkTerm);
    dialog.SetActive(false);

    // The feedback line lies outside the dialog, drawn over its dimming, so that it also reads
    // while the dialog is closed ("participation turned off").
    UIText& feedback = Text(scene, canvas, "ChangeNameFeedback", {kOwnColumn, kFeedbackLineY, 0.0f}, kFeedbackFont,
                            TextAlign::Center, kWarningColour, kFeedbackWidth);
    ChangeNameDialogScript& dialogScript =
        scene.CreateChild(canvas, "ChangeNameDialogScript", {}).AddComponent<ChangeNameDialogScript>();
    dialogScript.changeNameDialogObject = &dialog;
    dialogScript.feedBackText = &feedback;
    dialogScript.nameField = &field;

    scene.EndBuild();
}

}  // namespace vortex
