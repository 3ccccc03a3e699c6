// The renderer draws an object by the kind its builder gave it: a level drawn with every picture
// shown looks the same after every object in it was renamed.
#include "ArtLibrary.h"
#include "FontFolder.h"
#include "SceneRenderer.h"
#include "TextPainter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/save/MemorySaveFile.h"
#include "scenes/SceneCatalog.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vortex::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Every object with a picture is shown (with the objects above it) and every animation plays, so
// pooled shots, effects, pick-ups and bursts are all on the picture.
void ShowEverything(Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (!object->GetComponent<Renderer>()) continue;
        for (Transform* t = &object->transform(); t; t = t->Parent()) t->gameObject().SetActive(true);
    }
    for (const auto& object : scene.Objects()) {
        if (Animator* animator = object->GetComponent<Animator>()) animator->Play("Shown");
    }
}

// Level buildIndex a second in, everything shown, drawn in software at the reference size;
// renamed gives every object a name of no meaning just before the renderer first sees the scene.
std::vector<std::uint32_t> DrawLevel(int buildIndex, bool renamed) {
    Engine engine{7};
    engine.SetSaveFile(std::make_unique<MemorySaveFile>());
    SceneCatalog catalog;
    engine.scenes.SetBuilder([&catalog](Scene& scene, std::string& error) { return catalog.Build(scene, error); });
    engine.scenes.SetSceneExists([&catalog](int index) { return catalog.SceneExists(index); });
    std::string error;
    EXPECT_TRUE(engine.scenes.LoadNow(buildIndex, &error)) << error;
    for (int i = 0; i < 60; ++i) engine.RunFrame(kStep);
    Scene& scene = *engine.ActiveScene();
    if (renamed) {
        int n = 0;
        for (const auto& object : scene.Objects()) object->SetName("Thing" + std::to_string(n++));
    }
    ShowEverything(scene);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::uint32_t> pixels;
    {
        ArtLibrary art(sdl);
        TextPainter text(sdl);
        EXPECT_TRUE(text.Open(FindFontFolder(), error)) << error;
        SceneRenderer renderer(sdl, art, text);
        renderer.Observe(engine);
        // Past the scene's fade from black, without running the game on renamed objects.
        engine.time.Advance(0.45f);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        renderer.Draw(engine);
        SDL_RenderPresent(sdl);
        pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
        EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), surface->w * 4), 0);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    engine.scenes.Unload();
    return pixels;
}

TEST(DrawKinds, RenamingEveryObjectLeavesTheLevelsPictureUnchanged) {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    // Pick-ups and the paint lesson, both mines, walls, patrols, frost bombs and lights, the ice
    // turret, the boss.
    for (const int level : {5, 13, 14, 15, 17, 19, 20}) {
        const std::vector<std::uint32_t> named = DrawLevel(level, false);
        const std::vector<std::uint32_t> renamed = DrawLevel(level, true);
        ASSERT_EQ(named.size(), renamed.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < named.size(); ++i) differing += named[i] != renamed[i];
        EXPECT_EQ(differing, 0u) << "level " << level;
        // The picture holds a level, not a black screen.
        const std::set<std::uint32_t> colours(named.begin(), named.end());
        EXPECT_GT(colours.size(), 1000u) << "level " << level;
    }
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

}  // namespace
}  // namespace vortex::app
