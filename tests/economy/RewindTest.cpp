// The rewind after a first loss, granted in a real level: play resumes, every unfinished chain
// rolls back, and a second loss in the same attempt goes straight to defeat.
#include "menus/PanelTestSupport.h"

#include "chain/BallManager.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex::test {
namespace {

// Loses a real level through its panels and pays for the rewind by pressing the gem button.
// PanelLevel supplies the level, its panels and the game state; a test sets the save and the chain
// before Lose, because the offer and the payment work from them. The payment resumes play at once,
// and the chain's rollback is looked for a few frames later.
TEST(Rewind, PaidWithGemsResumesPlayAndRollsBackOnlyAnUnfinishedChain) {
    const struct {
        const char* name;
        bool balls;
        bool finished;
        int longRewinds;
    } cases[] = {{"unfinished", true, false, 1}, {"finished", true, true, 0}, {"empty", false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelLevel p;
        p.engine().Save().SaveInt("gems", 6);
        if (c.balls) p.level.PlaceRun(1, {0, 1, 2, 0}, 20.0f);
        // Marks the track as completed by hand while its balls are still there, so the mark alone
        // has to keep it from rolling back.
        if (c.finished) p.game().completedManagerList[&p.level.Track(1)] = true;
        p.Lose();
        ASSERT_TRUE(p.Shown("CurrencyUse"));
        p.Press("CurrencyUse");
        // The save held exactly the price, 6 gems, in all three cases: the rewind is paid for even
        // when no chain rolls back.
        EXPECT_EQ(p.engine().Save().LoadInt("gems"), 0);
        EXPECT_EQ(p.State(), GameState::Running);
        EXPECT_FALSE(p.Shown("PausePanel"));
        EXPECT_EQ(p.level.events.Count(EventName::WatchedAd), 1);
        // The rollback is not expected within the press itself; these frames let the chain begin
        // it.
        p.level.Frames(3);
        EXPECT_EQ(p.level.events.Count(EventName::LongRewind), c.longRewinds);
    }
}

TEST(Rewind, ASecondLossAfterTheRewindOffersNothingAndCountsAsAFailedTry) {
    PanelLevel p;
    // Enough for three rewinds, so the missing second offer cannot be put down to a lack of gems;
    // one payment leaves 14.
    p.engine().Save().SaveInt("gems", 20);
    p.engine().Save().SaveInt("savedLevel", 7);
    p.Lose();
    p.Press("CurrencyUse");
    ASSERT_EQ(p.State(), GameState::Running);
    p.Lose();
    EXPECT_EQ(p.level.events.Count(EventName::LostLevelWithRewind), 1);
    EXPECT_FALSE(p.Shown("CurrencyUse"));
    EXPECT_FALSE(p.Shown("WatchVideoAdds"));
    EXPECT_TRUE(p.Shown(EventName::RestartButton));
    EXPECT_EQ(p.engine().Save().LoadInt("gems"), 14) << "only one rewind was paid";
    // One and not two: the first loss was followed by a rewind and adds no failed try, only the
    // final defeat does.
    EXPECT_EQ(p.engine().Save().LoadInt("levelTries7"), 1);
}

}  // namespace
}  // namespace vortex::test
