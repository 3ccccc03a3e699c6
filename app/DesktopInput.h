// The player's hands at the desktop, turned into the engine's input: the mouse and touch fingers
// press, hold, drag and release the pointer; the arrow keys, Enter and Space move between and press
// buttons; Escape (and a phone's back key) is the back key; typing, the edit keys and Ctrl+V fill a
// text field; F11 and Alt+Enter switch to fullscreen. A game controller (plugged in at any time)
// steers the menus with its d-pad or stick, A and B; in a running level its stick aims round the
// cannon, A fires at the aimed point, X swaps the loaded balls and Start pauses.
//
// The pure parts (what a key means, the stick's dead zone, the aimed point, repeating a held
// direction) are free functions and a small value type, so they are checked without a window.
#pragma once

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vortex::app {

/// What a key press means, before the game looks at it.
struct KeyMeaning {
    bool fullscreen = false;  ///< F11, Alt+Enter
    bool back = false;        ///< Escape, the device back key
    bool escape = false;      ///< Escape itself: pause and resume, ask before quitting
    bool paste = false;       ///< Ctrl+V, Shift+Insert
    std::optional<NavigationKey> navigation;
    std::optional<EditKey> edit;
};

/// The meaning of a key. repeat: the key is auto-repeating (only moves and edits repeat);
/// typing: a text field has the keyboard (Space is then a letter, not a press).
KeyMeaning MeaningOfKey(SDL_Keycode key, Uint16 modifiers, bool repeat, bool typing);

/// Stick axes as SDL gives them (-32768 to 32767, y down) to a direction on the reference screen
/// (y up) with the dead zone (a share of full travel, e.g. 0.3) cut out and the rest rescaled to
/// 0-1; nothing while the stick rests inside the dead zone.
std::optional<Vector2> StickDirection(int axisX, int axisY, float deadZone);

/// The point aimed at: radius pixels from the cannon in the stick's direction, kept on the
/// 1280 x 720 reference screen. A zero direction aims straight up.
Vector2 AimPoint(Vector2 cannon, Vector2 direction, float radius);

/// The arrow a stick direction stands for in a menu (the axis it leans along most).
NavigationKey NavigationOf(Vector2 direction);

/// A held direction (d-pad or stick) as arrow presses: one at once, then, while held, repeats
/// after a pause, as a held key repeats.
class NavigationRepeat {
public:
    /// Seconds before the first repeat, and between repeats.
    static constexpr float kFirstDelay = 0.4f;
    static constexpr float kInterval = 0.14f;

    /// The direction held now (nothing: released), after seconds since the last call; returns
    /// the arrow to press this time, if any.
    std::optional<NavigationKey> Update(std::optional<NavigationKey> held, float seconds);

private:
    std::optional<NavigationKey> held_;
    float wait_ = 0.0f;
};

/// What the controller steers this frame; the window fills it in from the game's state.
struct ControllerContext {
    bool inLevel = false;  ///< a level scene is shown (Start pauses rather than presses)
    bool aiming = false;   ///< the level is running with no panel open: the stick aims the cannon
    Vector2 cannon;        ///< the cannon on the reference screen (while aiming)
};

class DesktopInput {
public:
    /// Pixels from the cannon to the aimed point.
    static constexpr float kAimRadius = 190.0f;
    /// Share of the stick's travel ignored round its rest position.
    static constexpr float kDeadZone = 0.3f;

    struct Hooks {
        /// A touch position (0-1 across the window both ways) to the reference screen; false on
        /// the letterbox bars.
        std::function<bool(float x, float y, Vector2& out)> touchToReference;
        /// The clipboard's text (UTF-8), for pasting.
        std::function<std::string()> clipboard;
        std::function<void()> toggleFullscreen;
        /// The player pointed with a mouse (true) or a finger (false), for the texts' words.
        std::function<void(bool mouse)> pointedWith;
    };

    DesktopInput(Input& input, Hooks hooks);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// Opens every controller already plugged in (call once SDL's controller part is up).
    void OpenControllers();
    /// Passes one window event on to the input; true when it was an input event. typing: a text
    /// field has the keyboard.
    bool Handle(const SDL_Event& event, const ControllerContext& context, bool typing);
    /// Once a frame, before the game runs it: held directions repeat, the stick aims.
    void Tick(float seconds, const ControllerContext& context);

    /// True while the controller aims the cannon (the window shows where), and the aimed point.
    bool ShowsAim() const { return showAim_; }
    Vector2 AimedPoint() const { return aim_; }
    int ControllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    void HandleKey(const SDL_KeyboardEvent& key, bool typing);
    void HandleControllerButton(Uint8 button, bool down, const ControllerContext& context);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);
    std::optional<NavigationKey> HeldDirection() const;

    Input& input_;
    Hooks hooks_;
    std::vector<SDL_GameController*> controllers_;
    // The one finger that drives the pointer; other fingers are ignored until it lifts.
    std::optional<SDL_FingerID> finger_;
    bool mouseHeld_ = false;
    Vector2 lastPointer_;
    // The controller's state.
    int stickX_ = 0, stickY_ = 0;
    std::optional<NavigationKey> dpad_;
    NavigationRepeat repeat_;
    Vector2 aimDirection_{0.0f, 1.0f};
    Vector2 aim_;
    bool showAim_ = false;
};

}  // namespace vortex::app
