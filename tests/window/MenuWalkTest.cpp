// A player's way through the game in a real window, by mouse clicks where the buttons are drawn:
// from the main menu to the world picker, into the first level, pause, and back to the main menu.
// Each click is a real window event at the button's place on the screen (read from the scene's
// own objects), and every screen on the way is saved as a picture and checked to show something,
// and something new.
#include "GameWindow.h"
#include "WindowTestSupport.h"

#include "Bot.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Consent.h"
#include "platform/services/DailyRewardsCalendar.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/UIText.h"
#include "scenes/SceneCatalog.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vortex::app {
namespace {

class MenuWalk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
        engine = std::make_unique<Engine>(3);
        engine->scenes.SetBuilder([this](Scene& scene, std::string& error) { return catalog.Build(scene, error); });
        engine->scenes.SetSceneExists([this](int index) { return catalog.SceneExists(index); });
        window = std::make_unique<GameWindow>(*engine);
        std::string error;
        ASSERT_TRUE(window->Open(false, RendererChoice::Auto, error)) << error;
        ASSERT_TRUE(engine->scenes.LoadNow(0, &error)) << error;
        folder = test::FreshFolder("walk");
    }
    void TearDown() override {
        for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
        if (engine) engine->scenes.Unload();
        window.reset();
        engine.reset();
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
    }

    const Scene& Active() const { return *engine->ActiveScene(); }

    // Runs the window until the condition holds (or the time is up); true when it held.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        const Uint64 start = SDL_GetTicks64();
        while (SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000.0)) {
            if (!window->Step()) return false;
            if (condition()) return true;
        }
        return condition();
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // A shown object of the active scene whose name is name and that passes the check.
    GameObject* Shown(const std::string& name, const std::function<bool(GameObject&)>& check = {}) const {
        for (const auto& object : Active().Objects()) {
            if (object->Name() != name || !object->ActiveInHierarchy()) continue;
            if (!check || check(*object)) return object.get();
        }
        return nullptr;
    }

    // A left click as the window gets it from the mouse: down, a few frames, up.
    void ClickOn(const GameObject& object) {
        const Vector3 at = object.transform().Position();
        ClickAt({at.x, at.y});
    }
    // The same at a point of the reference screen (origin bottom-left).
    void ClickAt(Vector2 at) {
        int x = 0, y = 0;
        SDL_RenderLogicalToWindow(window->Window().Renderer(), at.x, 720.0f - at.y, &x, &y);
        auto push = [&](Uint32 type) {
            SDL_Event ev{};
            ev.type = type;
            ev.button.windowID = SDL_GetWindowID(window->Window().Window());
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            ev.button.clicks = 1;
            ev.button.x = x;
            ev.button.y = y;
            SDL_PushEvent(&ev);
        };
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = SDL_GetWindowID(window->Window().Window());
        move.motion.x = x;
        move.motion.y = y;
        SDL_PushEvent(&move);
        push(SDL_MOUSEBUTTONDOWN);
        for (int i = 0; i < 3; ++i) window->Step();
        push(SDL_MOUSEBUTTONUP);
        for (int i = 0; i < 3; ++i) window->Step();
    }

    // True once the screen shows the whole picture rather than a frame whose pictures are still
    // being painted (under a sanitizer on a busy machine that can take several seconds).
    bool Drawn() {
        const auto path = folder / "probe.png";
        std::string error;
        if (!window->SavePicture(path.string(), error)) return false;
        SDL_Surface* picture = test::LoadRgba(path);
        if (!picture) return false;
        const test::PictureStats stats = test::Measure(picture);
        const bool drawn = stats.lumaDeviation > 8.0 && stats.distinctColours > 150;
        SDL_FreeSurface(picture);
        return drawn;
    }

    // Saves the screen as it is now and keeps it for comparing.
    void Picture(const std::string& name) {
        const auto path = folder / (name + ".png");
        std::string error;
        ASSERT_TRUE(window->SavePicture(path.string(), error)) << error;
        SDL_Surface* picture = test::LoadRgba(path);
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        const test::PictureStats stats = test::Measure(picture);
        EXPECT_GT(stats.lumaDeviation, 8.0) << name << ": a nearly uniform picture";
        EXPECT_GT(stats.distinctColours, 150) << name;
        if (!pictures.empty()) {
            EXPECT_GT(test::MeanDifference(pictures.back(), picture), 2.0) << name << " looks like the screen before it";
        }
        pictures.push_back(picture);
    }

    SceneCatalog catalog;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GameWindow> window;
    std::filesystem::path folder;
    std::vector<SDL_Surface*> pictures;
};

TEST_F(MenuWalk, FromTheTitleIntoALevelAndBackToTheMenuByClicks) {
    // A returning player: the first-start dialogs are answered and today's reward is collected.
    Consent::AcceptTerms(engine->Save());
    engine->Save().SaveInt(DailyRewardsCalendar::kLastDayKey, WallClock::LocalDayNumber(engine->clock.Now()));
    Run(1.0);
    ASSERT_TRUE(RunUntil([this] { return Drawn(); }, 20.0)) << "the title page is drawn";
    GameObject* play = Shown(std::string(EventName::PlayButton));
    ASSERT_NE(play, nullptr) << "the title page shows its play button";
    Picture("1-title");

    ClickOn(*play);
    GameObject* firstWorld = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (firstWorld = Shown("WorldCard1")) != nullptr; }, 5.0)) << "the world picker opens";
    Run(0.8);  // the page settles
    Picture("2-worlds");

    ClickOn(*firstWorld);
    GameObject* levelOne = nullptr;
    auto showsLevelOne = [](GameObject& card) {
        for (Transform* child : card.transform().Children()) {
            const UIText* number = child->gameObject().GetComponent<UIText>();
            if (child->gameObject().Name() == "LevelNumber" && number && number->Text() == "1") return true;
        }
        return false;
    };
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < 40 && !levelOne; ++i) levelOne = Shown("LevelCard" + std::to_string(i), showsLevelOne);
        return levelOne != nullptr;
    }, 5.0)) << "the first world's level grid shows level 1";
    Run(0.8);
    Picture("3-levels");

    ClickOn(*levelOne);
    ASSERT_TRUE(RunUntil([&] { return Active().BuildIndex() == 1; }, 10.0)) << "level 1 starts";
    ASSERT_TRUE(RunUntil([] { return GameManager::instance && GameManager::instance->ReturnGameState() == GameState::Running; }, 10.0));
    Run(1.5);
    Picture("4-level");

    GameObject* pause = Shown(std::string(EventName::PauseButton));
    ASSERT_NE(pause, nullptr);
    ClickOn(*pause);
    ASSERT_TRUE(RunUntil([&] { return Shown("PausePanel") != nullptr; }, 3.0)) << "the pause panel opens";
    EXPECT_EQ(GameManager::instance->ReturnGameState(), GameState::Paused);
    Run(0.5);
    Picture("5-paused");

    GameObject* menu = Shown(std::string(EventName::MainMenuButton));
    ASSERT_NE(menu, nullptr);
    ClickOn(*menu);
    ASSERT_TRUE(RunUntil([&] { return Active().BuildIndex() == 0; }, 10.0)) << "back on the main menu";
    Run(1.0);
    Picture("6-menu");
}

}  // namespace
}  // namespace vortex::app

namespace vortex::app {
namespace {

// A first start through the economy by clicks: the terms and consent dialogs, the day's reward,
// a shop video for gems, a pack bought, then a lost level rewound by a video, won, and an
// interstitial between it and the next level.
TEST_F(MenuWalk, FirstStartThroughTheDialogsTheShopARewindByVideoAWinAndAnInterstitial) {
    constexpr int kAdLevel = 13;
    constexpr int kAttempts = 5;
    // The analytics go to the walk's folder, from a fresh start of the menu.
    engine->SetAnalytics(std::make_unique<LocalAnalytics>(engine->clock, engine->log, folder));
    std::string error;
    ASSERT_TRUE(engine->scenes.LoadNow(0, &error)) << error;
    SaveFile& save = engine->Save();
    auto clickShown = [&](const std::string& name) {
        GameObject* object = nullptr;
        EXPECT_TRUE(RunUntil([&] { return (object = Shown(name)) != nullptr; }, 5.0)) << name << " shows";
        if (object) ClickOn(*object);
        return object != nullptr;
    };
    Run(1.0);
    ASSERT_NE(Shown("TermsDialog"), nullptr) << "a first start asks for the terms";
    ASSERT_TRUE(RunUntil([this] { return Drawn(); }, 20.0)) << "the title page and its dialog are drawn";
    Picture("e1-terms");
    ASSERT_TRUE(clickShown("AcceptTerms"));
    ASSERT_TRUE(RunUntil([&] { return Shown("ConsentDialog") != nullptr; }, 3.0));
    Picture("e2-consent");
    ASSERT_TRUE(clickShown("ConsentOk"));
    ASSERT_TRUE(RunUntil([&] { return save.HasKey("LeaderboardAccepted"); }, 3.0));
    EXPECT_TRUE(save.LoadBool("LeaderboardAccepted"));

    ASSERT_TRUE(clickShown(std::string(EventName::PlayButton)));
    ASSERT_TRUE(RunUntil([&] { return Shown("DailyRewardsCalendar") != nullptr; }, 3.0)) << "a reward is due";
    Run(0.5);
    Picture("e3-calendar");
    ASSERT_TRUE(clickShown("CollectDailyReward"));
    EXPECT_EQ(save.LoadInt("gems"), 5);

    ASSERT_TRUE(clickShown(std::string(EventName::BackButtonWorldHUD)));
    ASSERT_TRUE(clickShown(std::string(EventName::ActivateShopButton)));
    ASSERT_TRUE(clickShown(std::string(EventName::BoostersForward)));
    // A video is offered once the network has loaded one.
    auto videoReady = [&] { return engine->ads().IsReady(AdNetworkName::Kestrel, AdKind::Rewarded); };
    ASSERT_TRUE(RunUntil(videoReady, 30.0));
    ASSERT_TRUE(clickShown(std::string(EventName::ShopWatchAd)));
    Run(0.5);
    Picture("e4-video");
    // Bounds for a loaded machine, whose clamped frames make the game's clock lag the wall clock.
    ASSERT_TRUE(RunUntil([&] { return save.LoadInt("gems") == 11; }, 40.0)) << "the video pays 6 gems";
    EXPECT_EQ(save.LoadInt("KestrelShop"), 1);
    ASSERT_TRUE(clickShown(std::string(EventName::GemsBack)));
    ASSERT_TRUE(clickShown(std::string(EventName::BombBooster)));
    EXPECT_EQ(save.LoadInt("gems"), 1);
    EXPECT_EQ(save.LoadInt("BombAmountText"), 4);
    Run(0.5);
    Picture("e5-bought");

    // Into a level without lessons (its saved number then allows interstitials). The player lets
    // the chains reach the hole, and the rewind offer's video brings play back.
    engine->scenes.LoadScene(kAdLevel);
    auto running = [] { return GameManager::instance && GameManager::instance->ReturnGameState() == GameState::Running; };
    ASSERT_TRUE(RunUntil(running, 20.0));
    // The pack bought in the menu is on the booster bar.
    const GameObject* bombStock = Shown("BombAmountText");
    ASSERT_NE(bombStock, nullptr);
    ASSERT_NE(bombStock->GetComponent<UIText>(), nullptr);
    EXPECT_EQ(bombStock->GetComponent<UIText>()->Text(), "4");
    // Bounds for a loaded machine: the chains need about a minute of game time.
    ASSERT_TRUE(RunUntil([&] { return Shown(std::string(EventName::WatchVideoAdds)) != nullptr; }, 240.0))
        << "the chains reach the hole and the rewind is offered";
    Picture("e6-rewind-offer");
    ASSERT_TRUE(RunUntil(videoReady, 30.0));
    ASSERT_TRUE(clickShown(std::string(EventName::WatchVideoAdds)));
    Run(1.0);
    Picture("e7-video");
    ASSERT_TRUE(RunUntil([&] { return save.LoadInt("KestrelRewind") == 1; }, 40.0)) << "the video is watched";
    ASSERT_TRUE(RunUntil(running, 5.0));
    EXPECT_EQ(Shown("PausePanel"), nullptr);

    // The bot takes over the player's hand (touches through the same input path) and plays on to a
    // win. A lost attempt is declined (the rewind offer's close button) or ended from the defeat
    // panel, and the level restarts; each attempt gets a fresh bot, as its timing follows the
    // scene's clock.
    std::optional<sim::Bot> bot;
    engine->SetInputSource([&bot] {
        if (bot) bot->Feed();
    });
    GameObject* next = nullptr;
    for (int attempt = 0; attempt < kAttempts && !next; ++attempt) {
        bot.emplace(*engine);
        GameObject* restart = nullptr;
        GameObject* offer = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            next = Shown(std::string(EventName::LevelWonButton));
            restart = Shown(std::string(EventName::RestartButton));
            offer = Shown(std::string(EventName::WatchVideoAdds));
            return next || offer || (restart && Shown("PausePanel"));
        }, 300.0)) << "attempt " << attempt << " ends";
        std::printf("attempt %d: %s\n", attempt, next ? "won" : offer ? "lost, rewind offered" : "lost");
        if (next) break;
        bot.reset();
        if (offer) {
            ASSERT_TRUE(clickShown("PauseButtonX")) << "the rewind is declined";
            ASSERT_TRUE(RunUntil([&] { return (restart = Shown(std::string(EventName::RestartButton))) != nullptr; }, 5.0));
        }
        ClickOn(*restart);
        ASSERT_TRUE(RunUntil(running, 20.0)) << "the level restarts";
    }
    engine->SetInputSource({});
    ASSERT_NE(next, nullptr) << "the level is won within " << kAttempts << " attempts";
    EXPECT_EQ(save.LoadInt("savedLevel"), kAdLevel);
    Run(1.0);
    Picture("e8-won");

    // Seven minutes into the ad period the next-level button shows an interstitial first; its close
    // button comes after a few seconds and leads on to the next level.
    engine->clock.Advance(std::chrono::minutes(7));
    auto* ads = dynamic_cast<HouseAds*>(&engine->ads());
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ads->IsReady(AdNetworkName::Kestrel, AdKind::Interstitial); }, 30.0));
    ClickOn(*next);
    ASSERT_TRUE(RunUntil([&] { return ads->Showing().has_value(); }, 5.0)) << "an interstitial is shown";
    EXPECT_EQ(ads->Showing()->kind, AdKind::Interstitial);
    EXPECT_EQ(Active().BuildIndex(), kAdLevel) << "the next level waits for the ad";
    Run(0.5);
    Picture("e9-interstitial");
    ASSERT_TRUE(RunUntil([&] { return ads->ButtonShown(); }, 30.0)) << "the close button shows";
    ClickAt(HouseAds::kButtonCentre);
    ASSERT_TRUE(RunUntil([&] { return Active().BuildIndex() == kAdLevel + 1; }, 20.0)) << "the next level loads";
    EXPECT_FALSE(ads->Showing().has_value());

    // All of it is in the analytics file, and the data page lists it.
    const std::string events = test::ReadAll(folder / LocalAnalytics::kEventsFileName);
    for (const char* name : {"\"FirstLogin\"", "\"FirstLoginAdData\"", "\"LevelWon\""}) {
        EXPECT_NE(events.find(name), std::string::npos) << name << " in " << events;
    }
    EXPECT_NE(events.find("\"kestrelRewind\""), std::string::npos);
    std::string page;
    engine->analytics().FetchDataPageAddress([&](bool ok, const std::string& address) {
        EXPECT_TRUE(ok) << address;
        page = test::ReadAll(folder / LocalAnalytics::kPageFileName);
    });
    EXPECT_NE(page.find("LevelWon"), std::string::npos);
}

}  // namespace
}  // namespace vortex::app
