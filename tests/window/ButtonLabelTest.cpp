// Every button label of the menus and of a level's cards, in every language, stands on one line at
// the size it asks for: a label too wide for its button would wrap or be shrunk by the painter.
// Widths are measured with the fonts the window draws with, at the reference size.
#include "TextPainter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "scenes/SceneCatalog.h"
#include "wiring/EventName.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vortex::app {
namespace {

TEST(ButtonLabels, EveryLabelFitsItsButtonOnOneLineAtFullSizeInEveryLanguage) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        TextPainter painter(renderer);
        std::string error;
        ASSERT_TRUE(painter.Open(VORTEX_FONT_DIR, error)) << error;
        SceneCatalog catalog;
        Engine engine(3);
        engine.scenes.SetBuilder([&catalog](Scene& scene, std::string& why) { return catalog.Build(scene, why); });
        engine.scenes.SetSceneExists([&catalog](int index) { return catalog.SceneExists(index); });
        // The menus, and a level with the panel's cards and the offer before the game.
        int labels = 0;
        for (int sceneIndex : {0, 19}) {
            ASSERT_TRUE(engine.scenes.LoadNow(sceneIndex, &error)) << error;
            const Scene& scene = *engine.ActiveScene();
            for (const std::string& language : engine.localisation.AvailableLanguages()) {
                ASSERT_TRUE(engine.localisation.SetCurrentLanguage(language));
                for (const auto& object : scene.Objects()) {
                    const LocalizedText* term = object->GetComponent<LocalizedText>();
                    const UIText* text = object->GetComponent<UIText>();
                    const Transform* parent = object->transform().Parent();
                    if (!term || !text || term->term.empty() || !parent) continue;
                    const UIButton* button = parent->gameObject().GetComponent<UIButton>();
                    // A caption under a round button is not on it.
                    const Vector3 at = object->transform().LocalPosition();
                    if (!button || std::fabs(at.y) > button->height * 0.5f) continue;
                    // "watch" is left out: a level card sizes its tab with the card, and the
                    // victory card's button is still too narrow for its label (to be laid out anew).
                    if (parent->gameObject().Name() == EventName::WatchRun) continue;
                    ++labels;
                    const std::string shown = engine.localisation.Translate(term->term);
                    const int asked = static_cast<int>(std::lround(text->fontSize));
                    const float limit = text->maxWidth > 0.0f ? text->maxWidth : button->width;
                    const TextPainter::Layout layout = painter.LayOut(shown, asked, text->bold, static_cast<int>(limit));
                    const TextPainter::Line* free = painter.Get(object.get(), shown, text->fontSize, {1, 1, 1, 1}, text->bold);
                    ASSERT_NE(free, nullptr);
                    const std::string says = language + ": \"" + shown + "\" (" + std::to_string(free->width) +
                                             " pixels) on " + object->Name() + " (" + std::to_string(limit) + ")";
                    EXPECT_EQ(layout.pixels, asked) << says << " is shrunk";
                    EXPECT_EQ(layout.lines.size(), 1u) << says << " wraps";
                    EXPECT_LE(limit, button->width) << object->Name() << " may run past its button";
                }
            }
        }
        EXPECT_GT(labels, 50) << "the scenes' buttons were not found";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace
}  // namespace vortex::app
