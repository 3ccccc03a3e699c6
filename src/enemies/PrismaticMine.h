// The colour-changing mine on a track. A chain ball rolling forwards over it takes a random new
// colour, once per ball while that ball stays in play; now and then the mine also plants a question
// mark on the recoloured ball and then rests for a moment.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class Animator;
class BallManager;
class BallPowerUpHandler;
class BallSpawner;
class GameObject;

class PrismaticMine : public Component {
public:
    /// Seconds the flash stays on after a recolour.
    static constexpr float kFlashSeconds = 0.2f;
    /// Name of the animation the flash particles play.
    static constexpr std::string_view kFlash = "Flash";
    /// Height the mine stands at over the playfield, world units.
    static constexpr float kMineHeight = 1.0f;

    BallManager* ballManager = nullptr;
    BallPowerUpHandler* ballPowerUpHandler = nullptr;
    BallSpawner* ballSpawner = nullptr;
    GameObject* hitEffectObject = nullptr;
    Animator* hitEffectsParticles = nullptr;
    /// Chance in percent of planting a question mark on a recolour.
    float chanceOfQuestionMark = 0.0f;
    /// Seconds the mine rests after planting a question mark.
    float cooldown = 1.0f;
    /// Seconds of the current rest.
    float currentTimer = 0.0f;
    /// The mine is resting.
    bool runTimer = false;
    /// Names of the balls this mine recoloured that are still in play.
    std::vector<std::string> changedBalls;
    RoutineId animationRoutineHandle;

    /// Lifts the mine to its height and subscribes to "SpawnPopParticles".
    void Start() override;
    /// Counts the rest down.
    void Update() override;
    /// Recolours a chain ball that rolls onto the mine, if the mine's rules allow.
    void OnTriggerEnter(GameObject& other) override;

    /// Frees the name of a popped ball.
    void OnSpawnPopParticles();

private:
    Routine FlashRoutine();
};

}  // namespace vortex
