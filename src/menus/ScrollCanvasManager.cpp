/*
 * Reacts to the two picking events by reading the picked name or number back from the event bus,
 * so the emitter must set the value before it emits. Start subscribes both handlers, and Update
 * polls for the first press until occlusionOn latches.
 */
#include "menus/ScrollCanvasManager.h"

#include "level/LevelHandler.h"
#include "menus/LevelScrollerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

namespace vortex {

void ScrollCanvasManager::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::PickedWorld, [this] { OnPickedWorld(); });
    events.Subscribe(EventName::PickedLevel, [this] { OnPickedLevel(); });
}

void ScrollCanvasManager::Update() {
    if (occlusionOn || !engine().input.PointerWentDownAnywhere()) return;
    occlusionOn = true;
    if (worldCarousel) worldCarousel->SetOcclusion(true);
}

// The name is stored and the grid's canvas is active by the time LoadData runs.
void ScrollCanvasManager::OnPickedWorld() {
    pickedWorld = std::string(engine().events.GetString(EventName::PickedWorld));
    if (worldNameText) worldNameText->SetText(pickedWorld);
    if (levelScrollCanvas) levelScrollCanvas->SetActive(true);
    if (worldScrollCanvas) worldScrollCanvas->SetActive(false);
    if (levelScrollerController) levelScrollerController->LoadData();
}

void ScrollCanvasManager::OnPickedLevel() {
    const int level = engine().events.GetInt(EventName::PickedLevel);
    if (!levelHandler) {
        engine().log.Write(LogSeverity::Warning, "ScrollCanvasManager",
                           "no level handler to load level " + std::to_string(level));
        return;
    }
    levelHandler->LoadSpecificLevel(level);
}

void ScrollCanvasManager::TurnOnWorldPicking() {
    if (worldScrollCanvas) worldScrollCanvas->SetActive(true);
    if (levelScrollCanvas) levelScrollCanvas->SetActive(false);
}

// Half the grid's height reaches from its centre to its top edge, and one font size more lifts the
// name clear: centre 0, height 600 and font size 40 give y = 340. With no scroller, a default
// Vector3 stands for the centre.
void ScrollCanvasManager::SetWorldNameTextPosition(float gridHeight) {
    if (!worldNameText) return;
    const Vector3 gridCentre = scroller ? scroller->transform().LocalPosition() : Vector3{};
    worldNameText->transform().SetLocalPosition(
        {0.0f, gridCentre.y + worldNameText->fontSize + gridHeight / 2.0f, 0.0f});
}

}  // namespace vortex
