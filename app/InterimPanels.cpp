/*
 * Shows a card for the title, a pause, a win or a loss, and turns clicks and keys on it into scene
 * loads, state changes and events. OnEmit just notes what happened; Current works out the card
 * afresh from those notes, the active scene and the game state, so drawing and input agree.
 * AfterFrame carries out a noted pause and drops a win or loss once the scene changes, so it has
 * to run after each frame. The input handlers return true when they have used the input. Positions
 * are in a 1280 by 720 space.
 */
#include "InterimPanels.h"

#include "SceneRenderer.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "scenes/LevelInfo.h"
#include "wiring/EventName.h"

#include <cmath>
#include <string>

namespace vortex::app {

namespace {
constexpr float kW = 1280.0f, kH = 720.0f;
// Labels are keyed by these addresses in the text cache.
constexpr char kTitleKey = 0, kHintKey = 0, kSubKey = 0, kScoreKey = 0;

bool InsideRect(Vector2 p, float x, float y, float w, float h) { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
}  // namespace

void InterimPanels::OnEmit(std::string_view name) {
    // A pause is only noted here; AfterFrame changes the game state.
    if (name == EventName::PauseButton) pauseAsked_ = true;
    if (name == EventName::ShowVictoryScreen) won_ = true;
    if (name == EventName::LevelLost) lost_ = true;
}

// The order of the tests is the priority: scene 0 shows the title whatever the flags say, a win
// hides a loss, and both hide a pause. With no scene there is no card.
InterimPanels::Card InterimPanels::Current(const Engine& engine) const {
    const Scene* scene = engine.ActiveScene();
    if (!scene) return Card::None;
    if (scene->BuildIndex() == 0) return Card::Title;
    if (won_) return Card::Won;
    if (lost_) return Card::Lost;
    if (GameManager::instance && GameManager::instance->ReturnGameState() == GameState::Paused) return Card::Paused;
    return Card::None;
}

void InterimPanels::AfterFrame(Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const int index = scene ? scene->BuildIndex() : -1;
    const long long frame = engine.time.SceneFrameCount();
    // Restarting a level keeps its index, so the frame count is compared too: if it was 900 and is
    // now smaller, the scene has been loaded again. Without that test the old win or loss card
    // would stay up over the restarted level.
    if (index != sceneSeen_ || frame < sceneFrameSeen_) {
        // A new scene: its cards start closed.
        sceneSeen_ = index;
        won_ = lost_ = false;
    }
    sceneFrameSeen_ = frame;
    if (pauseAsked_) {
        // Cleared before the state is looked at, so a request made while the game is not running
        // is dropped instead of pausing it later.
        pauseAsked_ = false;
        if (GameManager::instance && GameManager::instance->ReturnGameState() == GameState::Running) {
            GameManager::instance->UpdateGameState(GameState::Paused);
        }
    }
}

void InterimPanels::PauseIfRunning(Engine& engine) {
    if (!GameManager::instance || GameManager::instance->ReturnGameState() != GameState::Running) return;
    // The title scene is never paused from here.
    if (engine.ActiveScene() && engine.ActiveScene()->BuildIndex() == 0) return;
    engine.events.Emit(EventName::PauseButton);
    // Called at once so that a request OnEmit has noted takes effect now, not after the next
    // frame.
    AfterFrame(engine);
}

void InterimPanels::Act(Engine& engine, Card card) {
    switch (card) {
        case Card::Title: {
            // Falls back to level 1 when the chosen level has no scene.
            const int level = engine.scenes.SceneExists(levelToPlay_) ? levelToPlay_ : 1;
            engine.scenes.LoadScene(level);
            break;
        }
        case Card::Paused:
            if (GameManager::instance) GameManager::instance->UpdateGameState(GameState::Running);
            break;
        // A win or loss only sends an event here. The flags stay set, and the card stays up, until
        // AfterFrame sees a new scene.
        case Card::Won: engine.events.Emit(EventName::NextLevelActivated); break;
        case Card::Lost: engine.events.Emit(EventName::RestartLevel); break;
        case Card::None: break;
    }
}

// An open card takes a press anywhere on the screen; the position matters only when no card is
// shown.
bool InterimPanels::HandlePress(Engine& engine, Vector2 at) {
    const Card card = Current(engine);
    if (card != Card::None) {
        Act(engine, card);
        return true;
    }
    // The pause button in the top-right corner.
    if (const Scene* scene = engine.ActiveScene(); scene && !scene->FindIncludingInactive("PauseButton")) {
        // Reached only if the scene has no PauseButton object, active or not; a scene with its own
        // button is left to handle the press. The rectangle comes from the level's data, and its
        // edges count as inside.
        if (const LevelInfo* info = LevelInfo::Find(*scene)) {
            const auto& r = info->level.cannonTargetValidity.pauseButton;
            if (InsideRect(at, r.x, r.y, r.width, r.height)) {
                PauseIfRunning(engine);
                // The press is used up even if PauseIfRunning found nothing to pause.
                return true;
            }
        }
    }
    return false;
}

bool InterimPanels::HandleBack(Engine& engine) {
    switch (Current(engine)) {
        case Card::Title: engine.RequestQuit(); return true;
        case Card::Won:
        case Card::Lost: engine.events.Emit(EventName::MainMenuButton); return true;
        default: return false;  // the level's own back key handling pauses and leaves
    }
}

bool InterimPanels::HandleKey(Engine& engine, char key) {
    const Card card = Current(engine);
    if (card == Card::None) return false;
    // The title is the one card without a restart, as no level is being played there. The key is
    // matched in lower case.
    if (key == 'r' && (card == Card::Won || card == Card::Lost || card == Card::Paused)) {
        engine.events.Emit(EventName::RestartLevel);
        return true;
    }
    // Enter does the same as a click on the card.
    if (key == '\n') {
        Act(engine, card);
        return true;
    }
    return false;
}

void InterimPanels::Draw(const Engine& engine, SceneRenderer& r) {
    const Card card = Current(engine);
    if (card == Card::None) return;
    const float t = static_cast<float>(engine.time.RealTime());
    const Color gold{1.0f, 0.85f, 0.35f, 1.0f};
    const Color soft{0.8f, 0.86f, 1.0f, 1.0f};
    if (card == Card::Title) {
        // The starry sky of the first world shows through.
        r.FillGradient(0, 0, kW, kH, {0.02f, 0.01f, 0.08f, 0.35f}, {0.08f, 0.03f, 0.16f, 0.6f});
        for (int k = 0; k < 3; ++k) {
            // 2.094 radians is a third of a turn, which spaces the three stars evenly; at 0.6
            // radians a second a round takes about 10.5 seconds. The next line flattens the circle
            // to an ellipse, 300 across and 40 down from its centre.
            const float a = t * 0.6f + static_cast<float>(k) * 2.094f;
            r.DrawIcon("StarFull", 640.0f + std::cos(a) * 300.0f, 590.0f + std::sin(a) * 40.0f, 40, 40, {1, 1, 1, 0.8f});
        }
        r.DrawText(&kTitleKey, "MARBLE VORTEX", 640, 250, 84, gold, TextAlign::Center);
        r.DrawText(&kSubKey, "Shoot marbles, match three, stop the chain before the vortex.", 640, 350, 26, soft, TextAlign::Center);
        // Swings between 0.2 and 1, so the hint dims but does not vanish.
        const float blink = 0.6f + 0.4f * std::sin(t * 3.0f);
        r.DrawText(&kHintKey, "Click to play  \xc2\xb7  Esc quits", 640, 470, 34, {1, 1, 1, blink}, TextAlign::Center);
        return;
    }
    // Drawn from back to front: the dimmed level, the box, its two edge lines, then the texts.
    r.FillRect(0, 0, kW, kH, {0.0f, 0.0f, 0.03f, 0.55f});
    r.FillGradient(340, 210, 600, 300, {0.1f, 0.12f, 0.3f, 0.95f}, {0.04f, 0.04f, 0.12f, 0.95f});
    r.FillRect(340, 210, 600, 3, {0.5f, 0.7f, 1.0f, 0.9f});
    // 507 is 210 + 300 - 3, which sets the line flush with the box's bottom edge.
    r.FillRect(340, 507, 600, 3, {0.5f, 0.7f, 1.0f, 0.9f});
    const Scene* scene = engine.ActiveScene();
    std::string title, hint;
    switch (card) {
        case Card::Paused:
            title = "Paused";
            hint = "Click to play on  \xc2\xb7  R restarts  \xc2\xb7  Esc: main menu";
            break;
        case Card::Won:
            title = "Level complete!";
            hint = "Click: next level  \xc2\xb7  R plays again";
            break;
        // Only a loss gets here: no card and the title have returned above.
        default:
            title = "The vortex won";
            hint = "Click to try again  \xc2\xb7  Esc: main menu";
            break;
    }
    r.DrawText(&kTitleKey, title, 640, 270, 60, card == Card::Lost ? Color{1.0f, 0.5f, 0.45f, 1.0f} : gold, TextAlign::Center);
    if (scene && (card == Card::Won || card == Card::Paused)) {
        // The HUD's own score and stars, repeated on the card.
        if (const GameObject* score = scene->Find("ScoreText")) {
            // If the score object or its text is absent, the card just goes without this line.
            if (const UIText* text = score->GetComponent<UIText>()) {
                r.DrawText(&kScoreKey, "Score " + text->Text(), 640, 345, 36, soft, TextAlign::Center);
            }
        }
        if (card == Card::Won) {
            for (int k = 0; k < 3; ++k) {
                // The HUD's stars are named from 1, HudStar1 to HudStar3. One that is not found,
                // or has no image, counts as empty.
                const GameObject* star = scene->Find("HudStar" + std::to_string(k + 1));
                const UIImage* image = star ? star->GetComponent<UIImage>() : nullptr;
                const bool full = image && image->picture == "StarFull";
                // Places the stars at 580, 640 and 700, with the middle one in line with the
                // centred texts.
                r.DrawIcon(full ? "StarFull" : "StarEmpty", 580.0f + 60.0f * static_cast<float>(k), 405, 54, 54);
            }
        }
    }
    r.DrawText(&kHintKey, hint, 640, 470, 26, {1, 1, 1, 0.9f}, TextAlign::Center);
}

}  // namespace vortex::app
