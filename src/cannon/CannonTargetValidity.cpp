#include "cannon/CannonTargetValidity.h"

#include "cannon/Cannon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cstddef>

namespace vortex {

namespace {

// Strictly between a and b, in either order: a touch on a rectangle's edge is outside it.
bool StrictlyBetween(float value, float a, float b) {
    return a < b ? (a < value && value < b) : (b < value && value < a);
}

// Relocation spots that count: the first two.
constexpr std::size_t kUsedMoveLocations = 2;

}  // namespace

Vector2 CannonTargetValidity::TouchPosition() const { return engine().input.PointerPosition(); }

void CannonTargetValidity::AddAllButtonCornerVectorsToAList() {
    listaVektoraDugmadi.push_back(pauseButton.Corners());
    // Only buttons shown right now; one shown later is not added until the next rebuild.
    for (const ScreenButton& button : sidePowerUpButtons) {
        if (button.object == nullptr || button.object->ActiveInHierarchy()) {
            listaVektoraDugmadi.push_back(button.rect.Corners());
        }
    }
}

void CannonTargetValidity::OnTutorialComplete() {
    listaVektoraDugmadi.clear();
    AddAllButtonCornerVectorsToAList();
}

bool CannonTargetValidity::CheckIfShouldFireOnClickedLocation() {
    const Vector2 touch = TouchPosition();
    tackaMisaNaWorldu = engine().camera.ScreenToWorld(touch);
    if (CheckIfCannonIsClicked(tackaMisaNaWorldu.x, tackaMisaNaWorldu.z)) {
        if (cannonScript) cannonScript->ReloadAndChangeChosenBall();
        return true;
    }
    return IsSideButtonClicked(touch.x, touch.y, nullptr);
}

bool CannonTargetValidity::CannonFireTutorialValidity() {
    const Vector2 touch = TouchPosition();
    tackaMisaNaWorldu = engine().camera.ScreenToWorld(touch);
    if (tutorialTargetObject.object == nullptr) {
        engine().log.Write(LogSeverity::Warning, "CannonTargetValidity",
                           "tutorial target has no on-screen rectangle; the touch is refused");
        return false;
    }
    if (!IsSideButtonClicked(touch.x, touch.y, &tutorialTargetObject)) return false;
    tutorial = false;
    engine().time.SetTimeScale(1.0f);
    return true;
}

bool CannonTargetValidity::IsSideButtonClicked(float positionX, float positionY, const ScreenButton* tutorialObject) {
    if (tutorial) {
        // While the tutorial waits only its target counts; the list stays so until the rebuild.
        listaVektoraDugmadi.clear();
        if (tutorialObject) listaVektoraDugmadi.push_back(tutorialObject->rect.Corners());
    }
    for (const Corners& c : listaVektoraDugmadi) {
        if (StrictlyBetween(positionX, c[0].x, c[2].x) && StrictlyBetween(positionY, c[0].y, c[1].y)) return true;
    }
    return canCannonMove ? IsMoveButtonClicked() : false;
}

bool CannonTargetValidity::IsMoveButtonClicked() {
    if (cannonMoveLocations.size() < kUsedMoveLocations) {
        engine().log.Write(
            LogSeverity::Warning, "CannonTargetValidity",
            "cannon relocation needs two spots, the level has " + std::to_string(cannonMoveLocations.size()));
        return false;
    }
    const float t = cannonMoveWidthTolerance;
    const Vector3 w = tackaMisaNaWorldu;
    // Spot 0 first: with overlapping spots it wins.
    for (std::size_t i = 0; i < kUsedMoveLocations; ++i) {
        if (!cannonMoveLocations[i]) continue;
        const Vector3 m = cannonMoveLocations[i]->Position();
        if (m.x - t < w.x && w.x < m.x + t && m.z - t < w.z && w.z < m.z + t) {
            ActivateCannonMove(m);
            return true;
        }
    }
    return false;
}

void CannonTargetValidity::ActivateCannonMove(Vector3 moveLocation) {
    if (!cannonScript) return;
    // The object first, so the aim reference point has moved when the cannon re-measures it.
    cannonScript->transform().SetPosition(moveLocation);
    cannonScript->MoveCannon(moveLocation);
}

bool CannonTargetValidity::CheckIfCannonIsClicked(float positionX, float positionZ) {
    if (!cannonScript) return false;
    // A square, not a circle, and strict: a touch exactly on its edge fires.
    const float a = cannonScript->cannonLength * 1.2f;
    const Vector3 c = cannonScript->cannonPosition;
    return c.x - a < positionX && positionX < c.x + a && c.z - a < positionZ && positionZ < c.z + a;
}

}  // namespace vortex
