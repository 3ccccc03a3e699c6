// The player's hands at the desktop, without a window: what each key means, the stick's dead zone
// and aim, held directions repeating, and window events arriving in the engine's input as presses,
// drags, releases, arrows, typed text and controller actions.
#include "DesktopInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vortex::app {
namespace {

TEST(DesktopKeys, EachKeyMeansWhatAPlayerExpects) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
        bool repeat;
        bool typing;
        bool fullscreen, back, paste;
        std::optional<NavigationKey> navigation;
        std::optional<EditKey> edit;
    };
    using N = NavigationKey;
    using E = EditKey;
    const Case cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, false, false, true, false, false, {}, {}},
        {"F11 held", SDLK_F11, KMOD_NONE, true, false, false, false, false, {}, {}},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, false, false, true, false, false, {}, {}},
        {"Enter", SDLK_RETURN, KMOD_NONE, false, false, false, false, false, N::Submit, {}},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, false, true, false, false, false, N::Submit, {}},
        {"Enter held", SDLK_RETURN, KMOD_NONE, true, false, false, false, false, {}, {}},
        {"Space", SDLK_SPACE, KMOD_NONE, false, false, false, false, false, N::Submit, {}},
        {"Space in a text field", SDLK_SPACE, KMOD_NONE, false, true, false, false, false, {}, {}},
        {"Escape", SDLK_ESCAPE, KMOD_NONE, false, false, false, true, false, {}, {}},
        {"Escape held", SDLK_ESCAPE, KMOD_NONE, true, false, false, false, false, {}, {}},
        {"phone back key", SDLK_AC_BACK, KMOD_NONE, false, false, false, true, false, {}, {}},
        {"Up held repeats", SDLK_UP, KMOD_NONE, true, false, false, false, false, N::Up, {}},
        {"Left moves and edits", SDLK_LEFT, KMOD_NONE, false, true, false, false, false, N::Left, E::Left},
        {"Right held", SDLK_RIGHT, KMOD_NONE, true, false, false, false, false, N::Right, E::Right},
        {"Backspace held", SDLK_BACKSPACE, KMOD_NONE, true, true, false, false, false, {}, E::Backspace},
        {"Delete", SDLK_DELETE, KMOD_NONE, false, true, false, false, false, {}, E::Delete},
        {"Home", SDLK_HOME, KMOD_NONE, false, true, false, false, false, {}, E::Home},
        {"End", SDLK_END, KMOD_NONE, false, true, false, false, false, {}, E::End},
        {"Ctrl+V", SDLK_v, KMOD_LCTRL, false, true, false, false, true, {}, {}},
        {"V alone", SDLK_v, KMOD_NONE, false, true, false, false, false, {}, {}},
        {"Shift+Insert", SDLK_INSERT, KMOD_RSHIFT, false, true, false, false, true, {}, {}},
        {"an ordinary letter", SDLK_a, KMOD_NONE, false, false, false, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        const KeyMeaning m = MeaningOfKey(c.key, c.mod, c.repeat, c.typing);
        EXPECT_EQ(m.fullscreen, c.fullscreen) << c.what;
        EXPECT_EQ(m.back, c.back) << c.what;
        EXPECT_EQ(m.paste, c.paste) << c.what;
        EXPECT_EQ(m.navigation, c.navigation) << c.what;
        EXPECT_EQ(m.edit, c.edit) << c.what;
    }
}

TEST(DesktopStick, TheDeadZoneIsCutOutAndTheRestRescaled) {
    EXPECT_FALSE(StickDirection(0, 0, 0.3f));
    EXPECT_FALSE(StickDirection(8000, -5000, 0.3f)) << "a resting stick drifts a little";
    const auto right = StickDirection(32767, 0, 0.3f);
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->x, 1.0f, 1e-4f);
    EXPECT_NEAR(right->y, 0.0f, 1e-4f);
    // SDL's y grows downwards; on the reference screen up is positive.
    const auto down = StickDirection(0, 32767, 0.3f);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->y, -1.0f, 1e-4f);
    // Pushed 65 % of the way: halfway between the dead zone and the rim.
    const auto half = StickDirection(static_cast<int>(0.65f * 32767), 0, 0.3f);
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->x, 0.5f, 1e-3f);
    // The full negative range (-32768) stays within one.
    const auto left = StickDirection(-32768, 0, 0.3f);
    ASSERT_TRUE(left);
    EXPECT_NEAR(left->x, -1.0f, 1e-4f);

    EXPECT_EQ(NavigationOf({0.9f, 0.3f}), NavigationKey::Right);
    EXPECT_EQ(NavigationOf({-0.2f, -0.7f}), NavigationKey::Down);
    EXPECT_EQ(NavigationOf({0.1f, 0.8f}), NavigationKey::Up);
}

TEST(DesktopStick, TheAimLiesRoundTheCannonAndStaysOnTheScreen) {
    const Vector2 up = AimPoint({640.0f, 100.0f}, {0.0f, 0.0f}, 190.0f);
    EXPECT_FLOAT_EQ(up.x, 640.0f);
    EXPECT_FLOAT_EQ(up.y, 290.0f);
    // A half-pushed stick aims as far as a full one: only the direction counts.
    const Vector2 right = AimPoint({640.0f, 100.0f}, {0.3f, 0.0f}, 190.0f);
    EXPECT_FLOAT_EQ(right.x, 830.0f);
    EXPECT_FLOAT_EQ(right.y, 100.0f);
    const Vector2 corner = AimPoint({1200.0f, 40.0f}, {1.0f, -1.0f}, 190.0f);
    EXPECT_FLOAT_EQ(corner.x, 1280.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

TEST(DesktopStick, AHeldDirectionPressesAtOnceThenRepeatsAfterAPause) {
    NavigationRepeat repeat;
    constexpr float kFrame = 1.0f / 60.0f;
    EXPECT_EQ(repeat.Update(NavigationKey::Down, kFrame), NavigationKey::Down);
    int presses = 0;
    float held = 0.0f;
    while (held < NavigationRepeat::kFirstDelay - 2 * kFrame) {
        if (repeat.Update(NavigationKey::Down, kFrame)) ++presses;
        held += kFrame;
    }
    EXPECT_EQ(presses, 0) << "no repeat before the first pause is over";
    // One second of holding: the first repeat and then one every interval.
    for (int i = 0; i < 60; ++i) {
        if (repeat.Update(NavigationKey::Down, kFrame)) ++presses;
    }
    const int expected = 1 + static_cast<int>((1.0f - 2 * kFrame) / NavigationRepeat::kInterval);
    EXPECT_NEAR(presses, expected, 1);
    // A long stall repeats once, not a burst.
    EXPECT_EQ(repeat.Update(NavigationKey::Down, 2.0f), NavigationKey::Down);
    EXPECT_FALSE(repeat.Update(NavigationKey::Down, kFrame));
    // Another direction presses at once; letting go and pressing again does too.
    EXPECT_EQ(repeat.Update(NavigationKey::Left, kFrame), NavigationKey::Left);
    EXPECT_FALSE(repeat.Update(std::nullopt, kFrame));
    EXPECT_EQ(repeat.Update(NavigationKey::Left, kFrame), NavigationKey::Left);
}

// Window events made by hand, fed through the desktop input into an engine input.
class DesktopHands : public ::testing::Test {
protected:
    DesktopHands()
        : hands(input, {[](float x, float y, Vector2& out) {
                            out = {x * 1280.0f, (1.0f - y) * 720.0f};
                            return x >= 0.0f && x <= 1.0f;
                        },
                        [this] { return clipboard; }, [this] { ++fullscreenToggles; },
                        [this](bool mouse) { pointedWithMouse.push_back(mouse); }}) {}

    void Send(const SDL_Event& ev, bool typing = false) { hands.Handle(ev, context, typing); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = y;
            ev.motion.which = which;
        } else {
            ev.button.x = x;
            ev.button.y = y;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.which = which;
        }
        return ev;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        return ev;
    }
    static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = key;
        ev.key.keysym.mod = mod;
        return ev;
    }
    static SDL_Event Pad(Uint8 button, bool down = true) {
        SDL_Event ev{};
        ev.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        ev.cbutton.button = button;
        return ev;
    }
    static SDL_Event Stick(Uint8 axis, Sint16 value) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERAXISMOTION;
        ev.caxis.axis = axis;
        ev.caxis.value = value;
        return ev;
    }
    void Frame() {
        hands.Tick(1.0f / 60.0f, context);
        input.Latch();
    }

    Input input;
    std::string clipboard;
    int fullscreenToggles = 0;
    std::vector<bool> pointedWithMouse;
    ControllerContext context;
    DesktopInput hands;
};

TEST_F(DesktopHands, AMouseDragIsHeldMovedAndReleasedWhereverItEnds) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    Frame();
    EXPECT_TRUE(input.PointerWentDownAnywhere());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 700.0f) << "window y grows down, the reference screen's up";
    Send(Mouse(SDL_MOUSEMOTION, 400, 300));
    Frame();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerWentDownAnywhere());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 400.0f);
    // Dragged out over the letterbox bar and let go there: pulled onto the screen's edge.
    Send(Mouse(SDL_MOUSEMOTION, -50, 300));
    Send(Mouse(SDL_MOUSEBUTTONUP, -50, 300));
    Frame();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 0.0f);
    Frame();
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(DesktopHands, PressesOnTheBarsAndMiceMadeFromTouchesAreIgnored) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, -5, 20));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_TOUCH_MOUSEID));
    Send(Mouse(SDL_MOUSEBUTTONUP, 200, 200, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_FALSE(input.PointerWentDownAnywhere());
    EXPECT_FALSE(input.PointerHeld());
}

// The texts' words follow the hand in use: a mouse (moved or pressed) and a finger; a mouse made
// from a touch and a press on the bars say nothing.
TEST_F(DesktopHands, TheHandInUseIsReportedForTheTextsWords) {
    Send(Mouse(SDL_MOUSEMOTION, 400, 300));
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, -5, 20));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    EXPECT_EQ(pointedWithMouse, (std::vector<bool>{true, false, true}));
}

TEST_F(DesktopHands, OneFingerDrivesThePointerAndASecondIsIgnored) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Frame();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 640.0f);
    Send(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    Frame();
    EXPECT_TRUE(input.PointerHeld()) << "the second finger's lift does not lift the first";
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 320.0f);
    Send(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    Frame();
    EXPECT_TRUE(input.PointerWentUp());
    // Now another finger may take over.
    Send(Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f));
    Frame();
    EXPECT_TRUE(input.PointerWentDownAnywhere());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 960.0f);
}

TEST_F(DesktopHands, KeysBecomeArrowsEditsTextPastesAndFullscreen) {
    clipboard = "Đorđe";
    Send(Key(SDLK_DOWN));
    Send(Key(SDLK_BACKSPACE), true);
    Send(Key(SDLK_v, KMOD_LCTRL), true);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "ž", sizeof(typed.text.text));
    Send(typed, true);
    Send(Key(SDLK_F11));
    Send(Key(SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(input.NavigationWentDown(NavigationKey::Down));
    EXPECT_TRUE(input.EditKeyWentDown(EditKey::Backspace));
    EXPECT_EQ(input.TypedText(), "Đorđež");
    EXPECT_TRUE(input.BackWentDown());
    EXPECT_EQ(fullscreenToggles, 1);
}

TEST_F(DesktopHands, InMenusTheControllerMovesAndPresses) {
    Send(Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    Send(Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
    Send(Pad(SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_TRUE(input.NavigationWentDown(NavigationKey::Right)) << "a tap shorter than a frame still moves";
    EXPECT_TRUE(input.NavigationWentDown(NavigationKey::Submit));
    EXPECT_FALSE(input.PointerWentDownAnywhere());
    // The stick leans down: one arrow now, none while it stays there for a moment.
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000));
    Frame();
    EXPECT_TRUE(input.NavigationWentDown(NavigationKey::Down));
    Frame();
    EXPECT_FALSE(input.AnyNavigationWentDown());
    // B goes back; Start on the menu presses rather than backing out of the game.
    Send(Pad(SDL_CONTROLLER_BUTTON_B));
    Frame();
    EXPECT_TRUE(input.BackWentDown());
    Send(Pad(SDL_CONTROLLER_BUTTON_START));
    Frame();
    EXPECT_FALSE(input.BackWentDown());
    EXPECT_TRUE(input.NavigationWentDown(NavigationKey::Submit));
}

TEST_F(DesktopHands, InARunningLevelTheStickAimsAFiresXSwapsAndStartPauses) {
    context = {true, true, {640.0f, 120.0f}};
    // Without touching the stick, A fires straight up.
    Send(Pad(SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_TRUE(input.PointerWentDownAnywhere());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 640.0f);
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 120.0f + DesktopInput::kAimRadius);
    EXPECT_FALSE(input.NavigationWentDown(NavigationKey::Submit));
    Frame();  // the tap lifts
    // Aim left, let the stick go back to rest: the aim stays where it was put.
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, -32000));
    Frame();
    EXPECT_TRUE(hands.ShowsAim());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 640.0f - DesktopInput::kAimRadius);
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, 0));
    Frame();
    Send(Pad(SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_TRUE(input.PointerWentDownAnywhere());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 640.0f - DesktopInput::kAimRadius);
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 120.0f);
    Frame();
    // X taps the cannon itself (the swap); Start is the back key's pause.
    Send(Pad(SDL_CONTROLLER_BUTTON_X));
    Send(Pad(SDL_CONTROLLER_BUTTON_START));
    Frame();
    EXPECT_TRUE(input.PointerWentDownAnywhere());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 640.0f);
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 120.0f);
    EXPECT_TRUE(input.BackWentDown());
    // The d-pad does not move a menu focus while the level runs.
    Send(Pad(SDL_CONTROLLER_BUTTON_DPAD_UP));
    Frame();
    EXPECT_FALSE(input.AnyNavigationWentDown());
    // The mouse takes over: the controller's aim is no longer shown.
    Send(Mouse(SDL_MOUSEMOTION, 300, 300));
    EXPECT_FALSE(hands.ShowsAim());
}

}  // namespace
}  // namespace vortex::app
