#include "scenes/TutorialBuilder.h"

#include "cannon/Cannon.h"
#include "cannon/CannonTargetValidity.h"
#include "chain/BallManager.h"
#include "chain/BallSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "tutorial/FirstLevelTutorial.h"
#include "wiring/EventName.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace vortex {

namespace {

// The highlight is a ring a little larger than a booster button. Its square is the touch accepted
// only on targets without an area of their own; on a button or a relocation spot the lesson takes
// the touches that target takes.
constexpr float kHighlightSize = 110.0f;
constexpr std::string_view kCanvasName = "TutorialCanvas";
constexpr std::string_view kHighlightName = "HighLightButton";

// The relocation spots the touch filter tests: the first two.
constexpr std::size_t kTouchedMoveLocations = 2;

template <class T>
T* Found(Scene& scene, std::string_view objectName) {
    GameObject* object = scene.FindIncludingInactive(objectName);
    return object ? object->GetComponent<T>() : nullptr;
}

// The spot the relocation lesson points at: the first of the touched spots the cannon does not
// stand on (inside the spot's touch square). Levels put the cannon on their first spot, and a touch
// there swaps the balls instead of moving the cannon. Spot 0 when the cannon stands on every one.
GameObject* SpotToTeach(Scene& scene, const CannonTargetValidity* touchFilter, const GameObject* cannon) {
    GameObject* first = scene.FindIncludingInactive("CannonMoveLocation0");
    if (!touchFilter || !cannon) return first;
    const Vector3 at = cannon->transform().Position();
    const float t = touchFilter->cannonMoveWidthTolerance;
    for (std::size_t i = 0; i < touchFilter->cannonMoveLocations.size() && i < kTouchedMoveLocations; ++i) {
        const Transform* spot = touchFilter->cannonMoveLocations[i];
        if (!spot) continue;
        const Vector3 p = spot->Position();
        if (std::fabs(p.x - at.x) >= t || std::fabs(p.z - at.z) >= t) return &spot->gameObject();
    }
    return first;
}

}  // namespace

void BuildTutorialCanvas(Scene& scene) {
    // The canvas darkens the screen around the highlight (the front end draws the highlight as a
    // lit window in the dark); it takes no input itself: the cannon's touch filter decides.
    GameObject& canvas = scene.CreateObject(std::string(kCanvasName));
    canvas.AddComponent<UIPanel>();
    GameObject& highlight = scene.CreateObject(std::string(kHighlightName), "Untagged", &canvas.transform());
    highlight.AddComponent<UIImage>("TutorialHighlight", kHighlightSize, kHighlightSize);
    canvas.SetActive(false);
}

void BuildTutorial(Scene& scene) {
    FirstLevelTutorial& tutorial = scene.CreateObject("FirstLevelTutorial").AddComponent<FirstLevelTutorial>();
    tutorial.cam = &scene.engine().camera;
    tutorial.ballManager = Found<BallManager>(scene, "Track1");
    tutorial.ballSpawner = Found<BallSpawner>(scene, "Track1");
    tutorial.cannon = Found<Cannon>(scene, "Top");
    tutorial.cannonTargetValidity = Found<CannonTargetValidity>(scene, "Top");
    tutorial.chainText = Found<UIText>(scene, "ChainText");
    tutorial.bombButton = scene.FindIncludingInactive(EventName::BombButton);
    tutorial.paintButton = scene.FindIncludingInactive(EventName::PaintButton);
    tutorial.hourGlassButton = scene.FindIncludingInactive(EventName::HourGlassButton);
    tutorial.reverseButton = scene.FindIncludingInactive(EventName::ReverseButton);
    tutorial.lighteningButton = scene.FindIncludingInactive(EventName::LighteningButton);
    tutorial.moveLocation = SpotToTeach(scene, tutorial.cannonTargetValidity, scene.FindIncludingInactive("Top"));

    tutorial.tutorialCanvas = scene.FindIncludingInactive(kCanvasName);
    tutorial.highLightButton = scene.FindIncludingInactive(kHighlightName);

    GameObject& arrow = scene.CreateObject("TutorialArrow");
    arrow.AddComponent<Renderer>(nullptr, Sprite::TutorialArrow);
    arrow.SetActive(false);
    tutorial.tutorialArrow = &arrow;
}

}  // namespace vortex
