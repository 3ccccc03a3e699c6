/*
 * Turns SDL events and the controller's held state into calls on the engine's Input. Handle takes
 * each event as it comes: mouse and finger positions are mapped to the reference screen, keys go
 * through MeaningOfKey, and stick movement is only stored. Tick then runs once a frame and turns
 * what is still held into menu repeats or into an aimed pointer. Mouse, finger and controller
 * share one pointer; showAim_ says whether the controller owns it, so a mouse or finger clears it
 * and the stick or A sets it again.
 */
#include "DesktopInput.h"

#include "DesktopWindow.h"

#include <algorithm>
#include <cmath>

namespace vortex::app {

namespace {

// Used to clamp both logical window points and aimed points, so the two spaces must keep the same
// size.
constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 720.0f;
// A stick pushed less than this far (after the dead zone) does not move the menu focus.
constexpr float kStickNavigationThreshold = 0.5f;

// SDL also reports touches as mouse events under this id. The finger cases handle them already, so
// letting these through would press twice.
bool IsTouchMouse(Uint32 which) { return which == SDL_TOUCH_MOUSEID; }

// A logical window point to the reference screen, pulled onto it when it lies on a letterbox bar
// (a drag or a release that ends outside the picture still ends).
Vector2 ClampedReference(float x, float y) {
    Vector2 at;
    // A release at logical x 1400 counts as one at x 1280.
    DesktopWindow::LogicalToReference(std::clamp(x, 0.0f, kReferenceWidth), std::clamp(y, 0.0f, kReferenceHeight), at);
    return at;
}

}  // namespace

// One key may fill several fields, since this function does not know whether a menu or a text
// field will use them.
KeyMeaning MeaningOfKey(SDL_Keycode key, Uint16 modifiers, bool repeat, bool typing) {
    KeyMeaning m;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    // The GUI key counts as Ctrl, so Cmd+V pastes on a Mac.
    const bool ctrl = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (key) {
        // Without the repeat test, holding the key would flip the window back and forth.
        case SDLK_F11: m.fullscreen = !repeat; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (repeat) break;
            if (alt) {
                m.fullscreen = true;
            } else {
                m.navigation = NavigationKey::Submit;
            }
            break;
        case SDLK_SPACE:
            // While typing, the space itself arrives as SDL_TEXTINPUT.
            if (!repeat && !typing) m.navigation = NavigationKey::Submit;
            break;
        case SDLK_ESCAPE:
            // Both fields are set, but HandleKey looks at escape first and sends only one of the
            // two.
            m.back = !repeat;
            m.escape = !repeat;
            break;
        case SDLK_AC_BACK: m.back = !repeat; break;
        case SDLK_UP: m.navigation = NavigationKey::Up; break;
        case SDLK_DOWN: m.navigation = NavigationKey::Down; break;
        // Left and Right move the focus and the text caret alike; HandleKey sends both meanings.
        case SDLK_LEFT:
            m.navigation = NavigationKey::Left;
            m.edit = EditKey::Left;
            break;
        case SDLK_RIGHT:
            m.navigation = NavigationKey::Right;
            m.edit = EditKey::Right;
            break;
        case SDLK_BACKSPACE: m.edit = EditKey::Backspace; break;
        case SDLK_DELETE: m.edit = EditKey::Delete; break;
        case SDLK_HOME: m.edit = EditKey::Home; break;
        case SDLK_END: m.edit = EditKey::End; break;
        case SDLK_v: m.paste = ctrl && !repeat; break;
        case SDLK_INSERT: m.paste = shift && !repeat; break;
        default: break;
    }
    return m;
}

std::optional<Vector2> StickDirection(int axisX, int axisY, float deadZone) {
    // The clamp matters at the negative end, where -32768 / 32767 falls just below -1.
    const float x = std::clamp(static_cast<float>(axisX) / 32767.0f, -1.0f, 1.0f);
    const float y = std::clamp(-static_cast<float>(axisY) / 32767.0f, -1.0f, 1.0f);
    const float length = std::sqrt(x * x + y * y);
    if (length <= deadZone || length <= 0.0f) return std::nullopt;
    // Strength grows from 0 at the dead zone's edge, so there is no jump there. With a dead zone
    // of 0.3, a length of 0.65 gives 0.35 / 0.7 = 0.5. Diagonals can be longer than 1, hence the
    // min.
    const float strength = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return Vector2{x / length * strength, y / length * strength};
}

Vector2 AimPoint(Vector2 cannon, Vector2 direction, float radius) {
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Only the angle counts: the direction is divided by its length below, which must not be near
    // zero.
    if (length < 1e-4f) {
        direction = {0.0f, 1.0f};
        length = 1.0f;
    }
    // Near an edge the point comes closer than radius: a cannon at x 1200 aiming right with radius
    // 190 gives 1280, not 1390.
    return {std::clamp(cannon.x + direction.x / length * radius, 0.0f, kReferenceWidth),
            std::clamp(cannon.y + direction.y / length * radius, 0.0f, kReferenceHeight)};
}

NavigationKey NavigationOf(Vector2 direction) {
    // An exact diagonal goes to the vertical axis, and a zero direction would read as Down, so
    // callers rule out a resting stick first.
    if (std::fabs(direction.x) > std::fabs(direction.y)) return direction.x > 0.0f ? NavigationKey::Right : NavigationKey::Left;
    return direction.y > 0.0f ? NavigationKey::Up : NavigationKey::Down;
}

std::optional<NavigationKey> NavigationRepeat::Update(std::optional<NavigationKey> held, float seconds) {
    // Any change restarts the delay. A release is a change too, and returns held, which is then
    // nothing, so it presses nothing.
    if (held != held_) {
        held_ = held;
        wait_ = kFirstDelay;
        return held;
    }
    if (!held) return std::nullopt;
    // Overshoot is carried into the next interval to keep the rate even: ending at -0.03 leaves
    // 0.11 to wait. After a long frame ending at -0.4 the floor of 0.07 applies instead, so missed
    // repeats are not made up.
    wait_ -= seconds;
    if (wait_ > 0.0f) return std::nullopt;
    // One repeat per frame at most, however long the frame was.
    wait_ = std::max(wait_ + kInterval, kInterval * 0.5f);
    return held;
}

// Input is kept by reference and must outlive this object. Any hook may be left empty; each is
// tested before it is called.
DesktopInput::DesktopInput(Input& input, Hooks hooks) : input_(input), hooks_(std::move(hooks)) {}

// The pads are closed through SDL, so its controller part must still be up at this point.
DesktopInput::~DesktopInput() {
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
}

void DesktopInput::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

void DesktopInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // SDL announces controllers present at start-up as well; each is opened once.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : controllers_) {
        // Compared by instance id, which stays with a pad while it is connected; device indices
        // shift as pads come and go.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    }
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(pad);
        SDL_Log("marble-vortex: controller connected: %s", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
    }
}

void DesktopInput::CloseController(SDL_JoystickID id) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        SDL_GameControllerClose(*it);
        // The erase invalidates the loop's iterator, so the function must return without another
        // step.
        controllers_.erase(it);
        // A pulled controller leaves nothing held behind.
        stickX_ = stickY_ = 0;
        dpad_.reset();
        showAim_ = false;
        return;
    }
}

// True also covers input events that are recognised but dropped, such as a right click; false
// means the event type is not handled here.
bool DesktopInput::Handle(const SDL_Event& ev, const ControllerContext& context, bool typing) {
    switch (ev.type) {
        case SDL_KEYDOWN: HandleKey(ev.key, typing); return true;
        case SDL_TEXTINPUT: input_.TypeText(ev.text.text); return true;
        case SDL_MOUSEBUTTONDOWN: {
            if (ev.button.button != SDL_BUTTON_LEFT || IsTouchMouse(ev.button.which)) return true;
            Vector2 at;
            // A press on a letterbox bar starts nothing, and since mouseHeld_ stays false its
            // release is dropped as well.
            if (!DesktopWindow::LogicalToReference(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), at)) return true;
            // A second press with no release between them ends the first where the pointer last
            // was, so holds and releases stay paired.
            if (mouseHeld_) input_.ReleasePointer(lastPointer_);
            input_.HoldPointer(at);
            input_.SetPointerHovers(true);
            if (hooks_.pointedWith) hooks_.pointedWith(true);
            mouseHeld_ = true;
            lastPointer_ = at;
            showAim_ = false;
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.button != SDL_BUTTON_LEFT || IsTouchMouse(ev.button.which) || !mouseHeld_) return true;
            const Vector2 at = ClampedReference(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            input_.ReleasePointer(at);
            mouseHeld_ = false;
            lastPointer_ = at;
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (IsTouchMouse(ev.motion.which)) return true;
            Vector2 at;
            const float x = static_cast<float>(ev.motion.x), y = static_cast<float>(ev.motion.y);
            // Off the picture, only a drag still moves the pointer, along the edge; plain hovering
            // there is ignored.
            if (DesktopWindow::LogicalToReference(x, y, at)) {
                input_.MovePointer(at);
            } else if (mouseHeld_) {
                at = ClampedReference(x, y);
                input_.MovePointer(at);
            } else {
                return true;
            }
            lastPointer_ = at;
            input_.SetPointerHovers(true);
            if (hooks_.pointedWith) hooks_.pointedWith(true);
            showAim_ = false;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (IsTouchMouse(ev.wheel.which)) return true;
            const float notches = static_cast<float>(ev.wheel.y);
            // With flipped (natural) scrolling SDL reports the opposite sign, so it is turned
            // back.
            input_.ScrollWheel(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            return true;
        }
        case SDL_FINGERDOWN: {
            if (finger_) return true;
            Vector2 at;
            if (!hooks_.touchToReference || !hooks_.touchToReference(ev.tfinger.x, ev.tfinger.y, at)) return true;
            finger_ = ev.tfinger.fingerId;
            input_.HoldPointer(at);
            // A finger does not hover: the cannon turns only when it touches.
            input_.SetPointerHovers(false);
            if (hooks_.pointedWith) hooks_.pointedWith(false);
            lastPointer_ = at;
            showAim_ = false;
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!finger_ || *finger_ != ev.tfinger.fingerId) return true;
            // Starts from the last point, which stands if the hook is missing or writes nothing.
            Vector2 at = lastPointer_;
            if (hooks_.touchToReference) hooks_.touchToReference(ev.tfinger.x, ev.tfinger.y, at);
            lastPointer_ = at;
            if (ev.type == SDL_FINGERUP) {
                input_.ReleasePointer(at);
                finger_.reset();
            } else {
                input_.MovePointer(at);
            }
            return true;
        }
        // In SDL, which is a device index when a pad is added but an instance id when one is
        // removed, hence the two parameter types.
        case SDL_CONTROLLERDEVICEADDED: OpenController(ev.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(ev.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerButton(ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN, context);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Only stored here; Tick reads the latest values, so many axis events in one frame
            // make one move.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = ev.caxis.value;
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = ev.caxis.value;
            return true;
        default: return false;
    }
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& key, bool typing) {
    const KeyMeaning m = MeaningOfKey(key.keysym.sym, key.keysym.mod, key.repeat != 0, typing);
    if (m.fullscreen && hooks_.toggleFullscreen) hooks_.toggleFullscreen();
    if (m.escape) {
        input_.PressEscape();
    } else if (m.back) {
        input_.PressBack();
    }
    if (m.navigation) input_.PressNavigation(*m.navigation);
    if (m.edit) input_.PressEditKey(*m.edit);
    if (m.paste && hooks_.clipboard) {
        // Pasted text takes the same path as typed text.
        const std::string text = hooks_.clipboard();
        if (!text.empty()) input_.TypeText(text);
    }
}

// The d-pad needs both press and release to track what is held; the other buttons act on the press
// alone.
void DesktopInput::HandleControllerButton(Uint8 button, bool down, const ControllerContext& context) {
    std::optional<NavigationKey> arrow;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: arrow = NavigationKey::Up; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: arrow = NavigationKey::Down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: arrow = NavigationKey::Left; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: arrow = NavigationKey::Right; break;
        default: break;
    }
    if (arrow) {
        if (down) {
            dpad_ = arrow;
            // Pressed at once, so a tap shorter than a frame still moves the focus; holding repeats.
            if (!context.aiming) {
                // Clears the remembered direction first, so a quick second tap of the same arrow
                // between two ticks still counts as new. The next Tick then finds the arrow
                // already held and waits out kFirstDelay.
                repeat_.Update(std::nullopt, 0.0f);
                if (auto press = repeat_.Update(arrow, 0.0f)) input_.PressNavigation(*press);
            }
        } else if (dpad_ == arrow) {
            // Only the latest arrow's release counts: rolling from Up to Right and then letting go
            // of Up keeps Right held.
            dpad_.reset();
        }
        return;
    }
    if (!down) return;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            if (context.aiming) {
                // Worked out afresh, since the cannon or the hand in use may have changed since
                // the last Tick. With the stick at rest, the last aimed direction is used, or
                // straight up at first.
                aim_ = AimPoint(context.cannon, aimDirection_, kAimRadius);
                input_.PressPointer(aim_);
                showAim_ = true;
            } else {
                input_.PressNavigation(NavigationKey::Submit);
            }
            break;
        case SDL_CONTROLLER_BUTTON_X:
            // The loaded balls swap with a tap on the cannon.
            if (context.aiming) input_.PressPointer(context.cannon);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: input_.PressBack(); break;
        case SDL_CONTROLLER_BUTTON_START:
            // In a level Start is the pause key (the back key's way); on the menu it presses.
            if (context.inLevel) {
                input_.PressBack();
            } else {
                input_.PressNavigation(NavigationKey::Submit);
            }
            break;
        default: break;
    }
}

std::optional<NavigationKey> DesktopInput::HeldDirection() const {
    if (dpad_) return dpad_;
    const std::optional<Vector2> stick = StickDirection(stickX_, stickY_, kDeadZone);
    // The d-pad wins over the stick. The threshold applies to the rescaled strength, so the stick
    // must pass 0.3 + 0.5 * 0.7 = 0.65 of its travel.
    if (!stick || std::sqrt(stick->x * stick->x + stick->y * stick->y) < kStickNavigationThreshold) return std::nullopt;
    return NavigationOf(*stick);
}

void DesktopInput::Tick(float seconds, const ControllerContext& context) {
    if (!context.aiming) {
        showAim_ = false;
        if (auto press = repeat_.Update(HeldDirection(), seconds)) input_.PressNavigation(*press);
        return;
    }
    // Forgets any held direction while aiming, so one still held when a panel opens presses at
    // once as a new one.
    repeat_.Update(std::nullopt, seconds);
    // A resting stick leaves aimDirection_ as it was, so letting go does not lose the aim.
    if (const std::optional<Vector2> stick = StickDirection(stickX_, stickY_, kDeadZone)) {
        aimDirection_ = *stick;
        showAim_ = true;
    }
    aim_ = AimPoint(context.cannon, aimDirection_, kAimRadius);
    // The pointer follows the aim only while the controller is the hand in use.
    if (showAim_) {
        input_.MovePointer(aim_);
        input_.SetPointerHovers(true);
    }
}

}  // namespace vortex::app
