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

#include <string>

namespace vortex {

namespace {

// The highlight is a ring a little larger than a booster button; its square is the touch accepted.
constexpr float kHighlightSize = 110.0f;
constexpr std::string_view kCanvasName = "TutorialCanvas";
constexpr std::string_view kHighlightName = "HighLightButton";

template <class T>
T* Found(Scene& scene, std::string_view objectName) {
    GameObject* object = scene.FindIncludingInactive(objectName);
    return object ? object->GetComponent<T>() : nullptr;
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
    tutorial.moveLocation = scene.FindIncludingInactive("CannonMoveLocation0");

    tutorial.tutorialCanvas = scene.FindIncludingInactive(kCanvasName);
    tutorial.highLightButton = scene.FindIncludingInactive(kHighlightName);

    GameObject& arrow = scene.CreateObject("TutorialArrow");
    arrow.AddComponent<Renderer>(nullptr, Sprite::TutorialArrow);
    arrow.SetActive(false);
    tutorial.tutorialArrow = &arrow;
}

}  // namespace vortex
