// The input latch: presses and releases reach the frames in the order they happened, a tap spans
// two frames, a quick click fits into one, and per-frame input never leaks into the next frame.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vortex {
namespace {

// What one latched frame should show for the pointer.
struct Expect {
    // Down and up can both be set in one frame, either for a quick click or for a release followed
    // by a new press. releaseFirst tells the two apart.
    bool down;
    bool up;
    // Also true in the frame of a click that has already ended, so a reader of held alone does not
    // miss it.
    bool held;
    // The latest position the frame has reached, which may differ from releaseAt. When a release
    // at kA is followed by a press at kB, this is kB and releaseAt is kA.
    Vector2 at;
    bool releaseFirst = false;
    Vector2 releaseAt{};  // checked when up
};

struct LatchCase {
    std::string name;
    // Queued before each frame's latch, index by index (an empty function queues nothing).
    std::vector<std::function<void(Input&)>> queue;
    // One entry for each latch. Its length sets how many frames the case runs.
    std::vector<Expect> frames;
};

// The two points differ in both coordinates, so a position taken from the wrong event cannot pass.
const Vector2 kA{100.0f, 200.0f};
const Vector2 kB{900.0f, 50.0f};

// PressPointer queues a press whose lift comes in the following frame, while HoldPointer stays
// down until ReleasePointer. Each case feeds its queue to a new Input, latches once a frame and
// compares the whole pointer state.
TEST(InputLatch, PressesAndReleasesKeepTheirOrderAcrossFrames) {
    const auto nothing = [](Input&) {};
    // A frame takes at most one press here. For hold, release, hold before a single latch, frame 0
    // shows the click at kA, and the second press waits for frame 1 together with its position kB.
    // A release with nothing held raises no edge, yet it still moves the pointer to kB.
    const std::vector<LatchCase> cases = {
        {"a tap is down in one frame and up in the next",
         {[](Input& in) { in.PressPointer(kA); }, nothing, nothing},
         {{true, false, true, kA}, {false, true, false, kA, false, kA}, {false, false, false, kA}}},
        {"down and up between two frames are a click within one frame",
         {[](Input& in) { in.HoldPointer(kA); in.ReleasePointer(kA); }, nothing},
         {{true, true, true, kA, false, kA}, {false, false, false, kA}}},
        {"a held pointer stays held until its release",
         {[](Input& in) { in.HoldPointer(kA); }, nothing, [](Input& in) { in.ReleasePointer(kB); }, nothing},
         {{true, false, true, kA}, {false, false, true, kA}, {false, true, false, kB, false, kB}, {false, false, false, kB}}},
        {"a tap in each frame: the lift of one shares a frame with the next, released first",
         {[](Input& in) { in.PressPointer(kA); }, [](Input& in) { in.PressPointer(kB); }, nothing, nothing},
         {{true, false, true, kA}, {true, true, true, kB, true, kA}, {false, true, false, kB, false, kB}, {false, false, false, kB}}},
        {"a release and a new press between two frames, released first",
         {[](Input& in) { in.HoldPointer(kA); }, [](Input& in) { in.ReleasePointer(kA); in.HoldPointer(kB); }, nothing},
         {{true, false, true, kA}, {true, true, true, kB, true, kA}, {false, false, true, kB}}},
        {"a click and a new press between two frames: the new press waits",
         {[](Input& in) { in.HoldPointer(kA); in.ReleasePointer(kA); in.HoldPointer(kB); }, nothing},
         {{true, true, true, kA, false, kA}, {true, false, true, kB}}},
        {"a release with nothing held is dropped",
         {[](Input& in) { in.ReleasePointer(kB); }, nothing},
         {{false, false, false, kB}, {false, false, false, kB}}},
        {"a second press while held is the same touch",
         {[](Input& in) { in.HoldPointer(kA); }, [](Input& in) { in.HoldPointer(kB); }, [](Input& in) { in.ReleasePointer(kB); }},
         {{true, false, true, kA}, {false, false, true, kB}, {false, true, false, kB, false, kB}}},
        {"moves after a press are the frame's position",
         {[](Input& in) { in.HoldPointer(kA); in.MovePointer(kB); }},
         {{true, false, true, kB}}},
    };
    for (const LatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            // The list may be shorter than the frames, and calling an empty std::function would
            // throw.
            if (f < c.queue.size() && c.queue[f]) c.queue[f](input);
            input.Latch();
            const Expect& e = c.frames[f];
            EXPECT_EQ(input.PointerWentDownAnywhere(), e.down);
            EXPECT_EQ(input.PointerWentUp(), e.up);
            EXPECT_EQ(input.PointerHeld(), e.held);
            EXPECT_EQ(input.PointerPosition(), e.at);
            EXPECT_EQ(input.ReleaseCameFirst(), e.releaseFirst);
            // Without a release the expected position is just its default, so there is nothing to
            // compare.
            if (e.up) {
                EXPECT_EQ(input.ReleasePosition(), e.releaseAt);
            }
        }
    }
}

TEST(InputLatch, ATakenPressIsHiddenFromThePlayfieldForItsFrameOnly) {
    Input input;
    input.HoldPointer(kA);
    input.Latch();
    // Comes after Latch because it marks the press of the current frame. PointerWentDown then
    // hides that press, while PointerWentDownAnywhere still reports it.
    input.TakePress();
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentDownAnywhere());
    // Gives the next frame a press of its own. If Latch kept the taken mark, this new press would
    // be hidden as well.
    input.ReleasePointer(kA);
    input.PressPointer(kB);
    input.Latch();
    EXPECT_FALSE(input.PressTaken());
    EXPECT_TRUE(input.PointerWentDown());
}

TEST(InputLatch, KeysTextAndWheelLastOneFrame) {
    Input input;
    input.PressNavigation(NavigationKey::Left);
    input.PressNavigation(NavigationKey::Submit);
    input.PressEditKey(EditKey::Backspace);
    input.PressBack();
    // Text queued in pieces is joined in order, and the letters outside ASCII must come through
    // whole. Wheel steps add up in the same way: -1.0 and -0.5 give -1.5.
    input.TypeText("Đo");
    input.TypeText("rđe");
    input.ScrollWheel(-1.0f);
    input.ScrollWheel(-0.5f);
    input.Latch();
    EXPECT_TRUE(input.NavigationWentDown(NavigationKey::Left));
    EXPECT_TRUE(input.NavigationWentDown(NavigationKey::Submit));
    EXPECT_FALSE(input.NavigationWentDown(NavigationKey::Right));
    EXPECT_TRUE(input.EditKeyWentDown(EditKey::Backspace));
    EXPECT_FALSE(input.EditKeyWentDown(EditKey::Delete));
    EXPECT_TRUE(input.BackWentDown());
    EXPECT_EQ(input.TypedText(), "Đorđe");
    EXPECT_FLOAT_EQ(input.WheelDelta(), -1.5f);

    // Nothing was queued since the last latch, so every key, the text and the wheel must be back
    // to empty.
    input.Latch();
    EXPECT_FALSE(input.AnyNavigationWentDown());
    EXPECT_FALSE(input.EditKeyWentDown(EditKey::Backspace));
    EXPECT_FALSE(input.BackWentDown());
    EXPECT_TRUE(input.TypedText().empty());
    EXPECT_EQ(input.WheelDelta(), 0.0f);
}

}  // namespace
}  // namespace vortex
