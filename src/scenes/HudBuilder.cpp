/*
 * Assembles a level's heads-up display by creating scene objects, attaching components and handing
 * those components pointers to the texts, images and transforms they work on. BuildHud is the
 * entry point: it obtains the effect pool first, because the star and pop steps both register
 * templates in it, then builds the fixed display, the pop effects and the opening card. The colour
 * materials have to be in the scene before it runs, since the pop effects look them up by name.
 * Nothing is animated or scored here; the attached components do their work during play.
 */
#include "scenes/HudBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "scoring/AddCompletedStarsToHUD.h"
#include "scoring/ChainTextManager.h"
#include "scoring/LevelIntroCard.h"
#include "scoring/LevelNameHUD.h"
#include "scoring/LivesHUD.h"
#include "scoring/LevelProgressHUD.h"
#include "scoring/SelfDespawnParticle.h"
#include "scoring/SpawnAndMoveStar.h"
#include "scoring/SpawnPop.h"
#include "wiring/EventName.h"

#include <array>
#include <string>
#include <string_view>

namespace vortex {

namespace {
// Layout on the 1280 x 720 reference screen (pixels from the bottom-left). The score sits at the
// top-left and the pause button in the top-right corner, so the stars stand just left of it.
constexpr Vector3 kLevelNumberPosition{640.0f, 690.0f, 0.0f};
constexpr float kLevelNumberFontSize = 36.0f;
constexpr Vector3 kProgressBarPosition{640.0f, 658.0f, 0.0f};
constexpr float kProgressBarWidth = 320.0f;
constexpr float kProgressBarHeight = 14.0f;
constexpr std::array<Vector3, 3> kStarSlots{Vector3{1020.0f, 676.0f, 0.0f}, Vector3{1070.0f, 676.0f, 0.0f},
                                            Vector3{1120.0f, 676.0f, 0.0f}};
// The slots stand 50 pixels apart, so a 44-pixel star leaves a gap of 6 between neighbours; a size
// above 50 would make them overlap.
constexpr float kStarSize = 44.0f;
constexpr Vector3 kPraisePosition{640.0f, 430.0f, 0.0f};
// The same spot as the praise text, so the two share the middle of the screen if both are showing.
constexpr Vector3 kIntroCardPosition{640.0f, 430.0f, 0.0f};
// Under the score at the top-left.
constexpr Vector3 kLivesPosition{40.0f, 634.0f, 0.0f};
constexpr float kLivesFontSize = 30.0f;
constexpr float kPraiseFontSize = 56.0f;
constexpr float kPraiseMaxWidth = 1000.0f;
// How long a praise text stays, in seconds of game time.
constexpr float kPraiseSeconds = 1.5f;

constexpr std::string_view kEmptyStarPicture = "StarEmpty";
constexpr std::string_view kFullStarPicture = "StarFull";
constexpr std::string_view kEffectPool = "SFX";
constexpr std::string_view kSpecialEffectsObjectName = "SpecialEffects";
// Instances built ahead of play; the pool grows (and says so) if a cascade needs more.
constexpr int kFlyingStarPreload = 3;
// This count applies to each colour with a material: a level with five such colours preloads 5 x
// 24 = 120 instances.
constexpr int kPopParticlesPreloadPerColour = 24;

GameObject& CreateScreenObject(Scene& scene, std::string name, Vector3 position) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.transform().SetPosition(position);
    return object;
}

// One index ties a star together: slot k, its picture and the flight aimed at it. The slots are
// therefore made first, and their pointers are kept for the flights further down.
void BuildStars(Scene& scene, ObjectPool& sfx) {
    std::array<GameObject*, 3> slots{};
    auto& hudStars = scene.CreateObject("HudStars").AddComponent<AddCompletedStarsToHUD>();
    for (std::size_t k = 0; k < slots.size(); ++k) {
        slots[k] = &CreateScreenObject(scene, "HudStar" + std::to_string(k + 1), kStarSlots[k]);
        slots[k]->AddComponent<UIImage>(std::string(kEmptyStarPicture), kStarSize, kStarSize);
    }
    hudStars.firstStarImage = slots[0]->GetComponent<UIImage>();
    hudStars.secondStarImage = slots[1]->GetComponent<UIImage>();
    hudStars.thirdStarImage = slots[2]->GetComponent<UIImage>();
    // This stores only the name of the full picture; the slots themselves start out with the empty
    // one.
    hudStars.firstCompleteStar = hudStars.secondCompleteStar = hudStars.thirdCompleteStar =
        std::string(kFullStarPicture);

    // The flying star has the same picture size as the slots, so it matches the slot it is aimed
    // at.
    const Prefab& flyingStar = scene.CreatePrefab("FlyingStar", "Untagged", [](GameObject& star) {
        star.AddComponent<UIImage>(std::string(kFullStarPicture), kStarSize, kStarSize);
    });
    sfx.AddTemplate(flyingStar, kFlyingStarPreload);

    // The order must follow kStarSlots: the event at index 0 drives the flight to the leftmost
    // slot at x = 1020, index 2 the one at x = 1120.
    constexpr std::array<std::string_view, 3> kStarEvents{EventName::FirstStar, EventName::SecondStar,
                                                          EventName::ThirdStar};
    for (std::size_t k = 0; k < kStarEvents.size(); ++k) {
        auto& flight = scene.CreateObject("StarFlight" + std::to_string(k + 1)).AddComponent<SpawnAndMoveStar>();
        flight.cam = &scene.engine().camera;
        // The target is the slot's own transform, not a copy of its position, so the slot object
        // has to live as long as the flight does.
        flight.starTarget = &slots[k]->transform();
        flight.starTemplate = &flyingStar;
        flight.eventToListen = std::string(kStarEvents[k]);
    }
}

// Makes one particle prefab per level colour and fills two parallel lists in SpawnPop:
// popParticles[i] belongs to materials[i].
void BuildPopEffects(Scene& scene, const LevelDefinition& level, ObjectPool& sfx) {
    GameObject* effects = scene.Find(kSpecialEffectsObjectName);
    if (!effects) {
        scene.engine().log.Write(LogSeverity::Warning, "BuildHud",
                                 "no SpecialEffects object; making one for the pop effects");
        effects = &scene.CreateObject(std::string(kSpecialEffectsObjectName));
    }
    SpawnPop& pops = effects->AddComponent<SpawnPop>();
    for (const BallColorData& colour : level.materials) {
        Material* material = scene.FindMaterial(colour.name);
        if (!material) {
            scene.engine().log.Write(LogSeverity::Warning, "BuildHud",
                                     "colour " + colour.name + " has no material; its pops play nothing");
            // Skipping before either list is touched keeps them the same length. If the second of
            // three colours has no material, both lists hold two entries, and index 1 is the third
            // colour.
            continue;
        }
        const Prefab& particles =
            scene.CreatePrefab("PopParticles" + colour.name, "Untagged", [material](GameObject& effect) {
                effect.AddComponent<Renderer>(material, Sprite::PopParticles);
                effect.AddComponent<SelfDespawnParticle>();
            });
        sfx.AddTemplate(particles, kPopParticlesPreloadPerColour);
        pops.materials.push_back(material);
        pops.popParticles.push_back(&particles);
    }
}
}  // namespace

// The opening card, centred a little above the middle; it hides itself after a moment.
void BuildIntroCard(Scene& scene, const LevelDefinition& level) {
    GameObject& card = CreateScreenObject(scene, "LevelIntroCard", kIntroCardPosition);
    UIPanel& panel = card.AddComponent<UIPanel>(560.0f, 200.0f);
    panel.color = {0.04f, 0.06f, 0.16f, 0.85f};
    // Makes one line of text as a child of the card, with y measured from the card's position: 58
    // puts the number at 430 + 58 = 488 on the reference screen. The wrap width of 520 is 40 less
    // than the panel's 560, which keeps long names off its edges.
    auto line = [&](std::string name, float y, float size, bool bold, Color colour) -> UIText& {
        GameObject& object = scene.CreateChild(card, std::move(name), {0.0f, y, 0.0f});
        UIText& text = object.AddComponent<UIText>("", size);
        text.bold = bold;
        text.color = colour;
        text.maxWidth = 520.0f;
        return text;
    };
    LevelIntroCard& intro = card.AddComponent<LevelIntroCard>();
    intro.numberText = &line("LevelIntroNumber", 58.0f, 30.0f, false, {0.78f, 0.84f, 1.0f, 1.0f});
    intro.nameText = &line("LevelIntroName", 4.0f, 50.0f, true, {1.0f, 0.93f, 0.70f, 1.0f});
    intro.worldText = &line("LevelIntroWorld", -58.0f, 26.0f, false, {0.78f, 0.84f, 1.0f, 1.0f});
    intro.levelName = level.name;
    intro.world = level.world;
}

// Call this while the scene is being built, after the level's materials exist; a colour whose
// material cannot be found gets a warning and no pop effect.
void BuildHud(Scene& scene, const LevelDefinition& level) {
    ObjectPool& sfx = scene.engine().pools.GetOrCreate(scene, kEffectPool);

    GameObject& levelNumber = CreateScreenObject(scene, "LevelNameHUD", kLevelNumberPosition);
    UIText& levelText = levelNumber.AddComponent<UIText>("", kLevelNumberFontSize);
    levelNumber.AddComponent<LevelNameHUD>().levelNameDisplayHUD = &levelText;

    GameObject& progress = CreateScreenObject(scene, "LevelProgressHUD", kProgressBarPosition);
    UIProgressBar& bar = progress.AddComponent<UIProgressBar>();
    bar.width = kProgressBarWidth;
    bar.height = kProgressBarHeight;
    progress.AddComponent<LevelProgressHUD>().slider = &bar;

    BuildStars(scene, sfx);

    GameObject& lives = CreateScreenObject(scene, "LivesHUD", kLivesPosition);
    UIText& livesText = lives.AddComponent<UIText>("", kLivesFontSize);
    // Left alignment fixes the start of the line at x = 40, so a longer text grows to the right
    // and not off the screen's edge.
    livesText.align = TextAlign::Left;
    livesText.bold = true;
    lives.AddComponent<LivesHUD>().text = &livesText;

    // The praise text has its own object so that hiding it (while the pre-level offer is up) does
    // not switch off the manager that must hear the offer close.
    GameObject& praise = CreateScreenObject(scene, "ChainText", kPraisePosition);
    UIText& praiseText = praise.AddComponent<UIText>("", kPraiseFontSize);
    // The line also carries the tutorial's instructions, which can be long in some languages.
    praiseText.maxWidth = kPraiseMaxWidth;
    praiseText.bold = true;
    auto& chainText = scene.CreateObject("ChainTextManager").AddComponent<ChainTextManager>();
    chainText.text = &praiseText;
    chainText.deleteTextAfterThisSeconds = kPraiseSeconds;

    BuildPopEffects(scene, level, sfx);
    BuildIntroCard(scene, level);
}

}  // namespace vortex
