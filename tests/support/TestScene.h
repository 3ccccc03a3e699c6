// A fresh engine with an empty scene loaded, for tests of engine facilities.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <string>

namespace vortex::test {

struct TestScene {
    static constexpr float kStep = 1.0f / 60.0f;

    explicit TestScene(std::uint64_t seed = 1) : engine(seed) {
        engine.log.SetSink({});
        engine.scenes.SetBuilder([](Scene&, std::string&) { return true; });
        engine.scenes.LoadNow(1);
    }

    Scene& scene() { return *engine.ActiveScene(); }
    void Frames(int n, float step = kStep) {
        for (int i = 0; i < n; ++i) engine.RunFrame(step);
    }

    Engine engine;
};

}  // namespace vortex::test
