// Shared set-up of the cannon tests: a level scene from a fixture under tests/data/cannon, the
// cannon "Top" and its companions, and touches given through the real input path.
#pragma once

#include "support/LevelHarness.h"

#include "cannon/CanBall.h"
#include "cannon/Cannon.h"
#include "cannon/CannonTargetValidity.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Renderer.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelSceneBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace vortex::test {

// The fixtures show 32 pixels per world unit around the world origin; the cannon stands at
// (0, -5), which is the screen point (640, 200).
inline constexpr float kPixelsPerUnit = 32.0f;

class CannonScene {
public:
    explicit CannonScene(const std::string& fixture, std::uint64_t seed = 1)
        : json(LevelHarness::ReadFixture("cannon/" + fixture)), level(std::make_unique<LevelHarness>(json, seed)) {}

    Scene& scene() { return level->scene(); }
    Engine& engine() { return level->engine; }
    EventRecorder& events() { return level->events; }
    Cannon& cannon() { return *scene().Find("Top")->GetComponent<Cannon>(); }
    CannonTargetValidity& validity() { return *scene().Find("Top")->GetComponent<CannonTargetValidity>(); }

    /// Screen pixel of a world point.
    Vector2 Screen(Vector3 world) { return engine().camera.WorldToScreen(world); }
    /// A touch at screen pixels, then the frame that handles it.
    void Touch(float x, float y) {
        engine().input.PressPointer({x, y});
        level->Frames(1);
    }
    void TouchWorld(Vector3 world) {
        const Vector2 s = Screen(world);
        Touch(s.x, s.y);
    }

    /// Rebuilds the scene with the cannon's tutorial switch set as the scene is created, as the
    /// first-level tutorial does before the cannon starts.
    void ReloadWithTutorialFirstBall() {
        LevelDefinition definition = *LoadLevelJson(json, "fixture").level;
        engine().scenes.SetBuilder([definition](Scene& s, std::string& error) {
            if (!BuildLevelScene(s, definition, error)) return false;
            s.Find("Top")->GetComponent<Cannon>()->firstLevelTutorial = true;
            return true;
        });
        std::string error;
        ASSERT_TRUE(engine().scenes.LoadNow(definition.level, &error)) << error;
        scene().RunStarts();
    }

    /// Palette index of a ball's colour (-1 when none).
    int ColourOf(const GameObject* ball) {
        const Renderer* renderer = ball ? ball->GetComponent<Renderer>() : nullptr;
        return renderer ? cannon().IndexOfMaterial(renderer->material) : -1;
    }

    /// An object on the playfield with a round trigger collider (a pick-up, a wall).
    GameObject& PutThing(std::string name, std::string tag, Vector3 at, float radius = 0.5f) {
        GameObject& thing = scene().CreateObject(std::move(name), std::move(tag));
        thing.transform().SetPosition(at);
        thing.AddComponent<CircleCollider>(radius);
        return thing;
    }

    std::string json;
    std::unique_ptr<LevelHarness> level;
};

}  // namespace vortex::test
