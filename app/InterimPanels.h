// Stand-ins for the menus and the in-level panels until those exist: a title screen for the main
// menu scene, and over a level a pause card, a victory card and a defeat card, each with one
// obvious action (click to go on, R to replay, Esc to leave). They act only through the game's own
// events and game state, so the real panels can replace them without touching the game.
#pragma once

#include "platform/math/Vector2.h"

#include <string_view>

namespace vortex {
class Engine;
}

namespace vortex::app {

class SceneRenderer;

class InterimPanels {
public:
    /// levelToPlay: the level the title screen starts.
    explicit InterimPanels(int levelToPlay) : levelToPlay_(levelToPlay) {}

    /// Every event the game emits passes here (the window's emit observer).
    void OnEmit(std::string_view name);
    /// A press on the screen (reference pixels, origin bottom-left). True when a panel took it.
    bool HandlePress(Engine& engine, Vector2 at);
    /// The back key. True when a panel took it.
    bool HandleBack(Engine& engine);
    /// A key that panels answer to: 'r' replays, '\n' acts like a click. True when taken.
    bool HandleKey(Engine& engine, char key);
    /// Between frames: a pause asked for ("PauseButton") that nothing answered pauses the level.
    void AfterFrame(Engine& engine);
    /// Pauses a running level (the window lost focus or was minimised).
    void PauseIfRunning(Engine& engine);
    /// Draws whichever card applies, over the scene.
    void Draw(const Engine& engine, SceneRenderer& renderer);

private:
    enum class Card { None, Title, Paused, Won, Lost };
    Card Current(const Engine& engine) const;
    void Act(Engine& engine, Card card);

    int levelToPlay_;
    int sceneSeen_ = -1;
    long long sceneFrameSeen_ = 0;
    bool pauseAsked_ = false;
    bool won_ = false;
    bool lost_ = false;
};

}  // namespace vortex::app
