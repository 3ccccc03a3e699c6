// Question-mark and black-ball rules of one track: question marks keep a ball out of every match
// until a neighbouring pop reveals it; a shot that touches a black ball destroys it alone.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <vector>

namespace vortex {

class BallManager;
class BallMovement;
class BallRemover;
class GameObject;
class Material;

class BallSpecialCheck : public Component {
public:
    BallManager* ballManager = nullptr;
    BallRemover* ballRemover = nullptr;
    /// The black ball's material, named "LavaMaterial".
    Material* blackBallMaterial = nullptr;
    std::vector<Material*> listOfSpecialMaterials;

    /// Builds listOfSpecialMaterials from blackBallMaterial.
    void Start() override;

    /// The ball at index carries a question mark (false for an invalid index).
    bool Same3BreakBecauseQuestionBall(int index) const;
    /// The black-ball hit test: when touched is a black ball of this chain, emits "BlackBall", pops it
    /// alone (effects, victory check), re-spaces the chain and returns true; otherwise false.
    bool ShouldYieldBreakBecauseSpecialBall(GameObject* touched);
    /// Reveals question marks behind (towards the rear of) a popped ball at index.
    void plusCheckOnGivenIndex(int index);
    /// Reveals question marks in front of a popped ball at index.
    void minusCheckOnGivenIndex(int index);
    /// Both sides of a ball at index that is about to pop; each side stops at the first unmarked ball.
    void CheckAndRemoveQuestionMarksAroundPopped(int index);
    /// Clears the ball's mark at once; its overlay vanishes over 0.4 s, then returns to icePoolName.
    void CheckAndRemoveQuestionMarkWithAnimation(BallMovement& ball);
    /// Clears the ball's mark and returns its overlay to icePoolName now.
    void CheckAndRemoveQuestionMarkWithoutAnimation(BallMovement& ball);
    /// Plays "QuestionMarkAnimation" on the overlay, then (0.4 scaled seconds later) resets it and
    /// returns it to icePoolName.
    void QuestionMarkDespawnAndAnimate(GameObject& questionMark);

private:
    Routine RunQuestionMarkDespawnAndAnimate(GameObject* questionMark);
};

}  // namespace vortex
