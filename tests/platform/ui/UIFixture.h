// A real engine and scene with helpers to build interface objects and drive the pointer and keys
// frame by frame, for the interface widget tests.
#pragma once

#include "support/TestScene.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"

#include <string>
#include <vector>

namespace vortex::test {

struct UIFixture : TestScene {
    /// Names of the buttons clicked, in order.
    std::vector<std::string> clicks;

    UIButton& MakeButton(const std::string& name, Vector2 at, Transform* parent = nullptr, float w = 100.0f,
                         float h = 60.0f) {
        GameObject& object = scene().CreateObject(name, "Untagged", parent);
        object.transform().SetPosition({at.x, at.y, 0.0f});
        UIButton& button = object.AddComponent<UIButton>(w, h);
        button.onClick = [this, name] { clicks.push_back(name); };
        return button;
    }

    UIPanel& MakePanel(const std::string& name, bool modal, Transform* parent = nullptr) {
        GameObject& object = scene().CreateObject(name, "Untagged", parent);
        object.transform().SetPosition({640.0f, 360.0f, 0.0f});
        UIPanel& panel = object.AddComponent<UIPanel>(600.0f, 400.0f);
        panel.modal = modal;
        return panel;
    }

    /// A tap at the point: the frame of its press, then the frame of its lift.
    void Tap(Vector2 at) {
        engine.input.PressPointer(at);
        Frames(2);
    }
    void Hold(Vector2 at) {
        engine.input.HoldPointer(at);
        Frames(1);
    }
    void MoveTo(Vector2 at) {
        engine.input.MovePointer(at);
        Frames(1);
    }
    void Release(Vector2 at) {
        engine.input.ReleasePointer(at);
        Frames(1);
    }
    void Key(NavigationKey key) {
        engine.input.PressNavigation(key);
        Frames(1);
    }
    /// Drags from a to b in the given number of frames, then releases at b in the next frame.
    void Drag(Vector2 a, Vector2 b, int frames) {
        Hold(a);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            MoveTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        Release(b);
    }
};

}  // namespace vortex::test
