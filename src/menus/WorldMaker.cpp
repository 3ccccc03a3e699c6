/*
 * Fills the prepared world cards from the level data and the save file and hands them to the
 * carousel, in one pass over the worlds. During the pass totalLevels is the running level count,
 * and lastWorldRemembered turns true at the world the player has reached, which locks each card
 * after it. lastWorldReached keeps that card's index for the jump, so BuildCarousel must run
 * before the jump does.
 */
#include "menus/WorldMaker.h"

#include "level/LevelHandler.h"
#include "menus/LevelData.h"
#include "menus/WorldCardScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

namespace vortex {

void WorldMaker::Start() {
    BuildCarousel();
    engine().events.Subscribe(EventName::LanguageChanged, [this] { RefreshWorldNames(); });
}

// Meant to run once: counter, totalLevels and lastWorldRemembered are not reset here, so a second
// call would go on from the old counts.
void WorldMaker::BuildCarousel() {
    if (!levelData || !worldCarousel) {
        engine().log.Write(LogSeverity::Warning, "WorldMaker",
                           "no world list or carousel; the world picker stays empty");
        return;
    }
    // With no handler this is 1, so the first world that has levels is the last one left open.
    maxLevelReachedSoFar = (levelHandler ? levelHandler->ReturnCurrentLevel() : 0) + 1;
    const SaveFile& save = engine().Save();
    for (const auto& [worldName, levels] : levelData->worldNames) {
        if (counter >= static_cast<int>(worldCards.size())) {
            engine().log.Write(LogSeverity::Warning, "WorldMaker",
                               "more worlds than cards; \"" + worldName + "\" and later are left out");
            break;
        }
        GameObject& card = *worldCards[static_cast<std::size_t>(counter)];
        WorldCardScript* script = card.GetComponent<WorldCardScript>();
        UIImage* image = card.GetComponent<UIImage>();

        totalLevels += levels;
        if (script && script->worldNameTextOnCard) script->worldNameTextOnCard->SetText(worldName);

        totalStarsForWorld = 0;
        // Level numbers run on across worlds, and totalLevels already includes this one: with 20
        // levels in each, the second world covers 40 - 20 + 1 = 21 to 40.
        for (currentLevel = totalLevels - levels + 1; currentLevel <= totalLevels; ++currentLevel) {
            stringBuilder = "starRating" + std::to_string(currentLevel);
            totalStarsForWorld += save.LoadInt(stringBuilder, 0);
        }

        if (lastWorldRemembered) {
            // The picture stays as it is, only darkened: the world shows its outline behind the lock.
            if (script) {
                if (script->starRatingOfWorld) script->starRatingOfWorld->SetText("");
                if (script->starIcon) script->starIcon->SetActive(false);
                if (script->lockImage) script->lockImage->SetActive(true);
                script->unlocked = false;
            }
            if (image) image->color = kLockedTint;
        } else {
            if (script) {
                if (script->starRatingOfWorld) {
                    stringBuilder = std::to_string(totalStarsForWorld) + "/" + std::to_string(3 * levels);
                    script->starRatingOfWorld->SetText(stringBuilder);
                }
                if (script->starIcon) script->starIcon->SetActive(true);
                if (script->lockImage) script->lockImage->SetActive(false);
                script->unlocked = true;
            }
            if (image) {
                // A world without a sprite of its own keeps the picture its card came with.
                if (counter < static_cast<int>(worldSprites.size())) {
                    image->picture = worldSprites[static_cast<std::size_t>(counter)];
                }
                image->color = Color{};
            }
        }

        // This comes after the card is dressed, so the world reached stays open itself. With 20
        // levels in each world and level 21 in reach, the first total of 20 falls short, the
        // second of 40 sets index 1, and the third card is locked.
        if (totalLevels >= maxLevelReachedSoFar && !lastWorldRemembered) {
            lastWorldRemembered = true;
            lastWorldReached = counter;
        }

        worldCarousel->AddItem(card);
        totalStarsForWorld = 0;
        ++counter;
    }
    // Every level won: the last world (the placeholder) is the one reached.
    if (!lastWorldRemembered && counter > 0) lastWorldReached = counter - 1;
    if (worldPanel) worldPanel->SetActive(false);
}

Routine WorldMaker::JumpToLastWorld() {
    co_await WaitFrame{};
    if (worldCarousel) worldCarousel->SnapTo(lastWorldReached);
}

void WorldMaker::StartJumpToLastWorld() { StartRoutine(JumpToLastWorld()); }

void WorldMaker::RefreshWorldNames() {
    if (!levelData) return;
    // Cards and worlds pair up by index, as in BuildCarousel, so the shorter list ends the loop.
    // The names are taken from levelData as they stand, so it must already hold the new language's
    // names.
    for (std::size_t k = 0; k < worldCards.size() && k < levelData->worldNames.size(); ++k) {
        WorldCardScript* script = worldCards[k]->GetComponent<WorldCardScript>();
        if (script && script->worldNameTextOnCard) script->worldNameTextOnCard->SetText(levelData->worldNames[k].first);
    }
}

}  // namespace vortex
