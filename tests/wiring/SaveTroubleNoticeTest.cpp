// The player is told once per run, in whatever scene shows, that progress is not being kept; the
// line goes after a few seconds and does not come back in the next scene.
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/save/MemorySaveFile.h"
#include "platform/ui/UIText.h"
#include "wiring/SaveTroubleNotice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vortex {
namespace {

// Each test starts with its own engine, an in-memory save and scene 0 loaded. The builder ignores
// which scene is asked for, so a later load gets a new notice as well.
class SaveTroubleNoticeTest : public ::testing::Test {
protected:
    SaveTroubleNoticeTest() {
        engine.log.SetSink({});
        engine.SetSaveFile(std::make_unique<MemorySaveFile>());
        engine.scenes.SetBuilder([](Scene& scene, std::string&) {
            SaveTroubleNotice::AddTo(scene);
            return true;
        });
        engine.scenes.LoadNow(0);
    }
    // Tells an absent notice from a silent one: a missing object gives "<no notice>", so a check
    // for an empty line can't pass just because nothing was built.
    std::string Shown() {
        GameObject* notice = engine.ActiveScene()->Find("SaveTroubleNotice");
        return notice ? std::string(notice->GetComponent<UIText>()->Text()) : "<no notice>";
    }
    // Runs whole frames of 1/60 s and drops any fraction: 0.5 gives 30 frames, 0.1 gives 6.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60); i < n; ++i) engine.RunFrame(1.0f / 60);
    }
    Engine engine;
};

TEST_F(SaveTroubleNoticeTest, ShowsOnceForAFailedSaveAndGoesAfterAFewSeconds) {
    Seconds(0.5);
    EXPECT_EQ(Shown(), "") << "nothing to say while every save lands";
    engine.Save().ReportTrouble(SaveTrouble::CannotWrite, "disk full");
    Seconds(0.1);
    const std::string text = Shown();
    EXPECT_NE(text, "");
    EXPECT_TRUE(engine.log.Contains("disk full"));
    // The extra half second keeps the check clear of the exact frame in which the line goes.
    Seconds(SaveTroubleNotice::kShowSeconds + 0.5);
    EXPECT_EQ(Shown(), "");
    // Another scene, another failed save: the player was already told.
    engine.scenes.LoadNow(1);
    // The load built a new notice, so the memory of having told the player has to outlive the one
    // in scene 0.
    engine.Save().ReportTrouble(SaveTrouble::CannotWrite, "disk full again");
    Seconds(0.5);
    EXPECT_EQ(Shown(), "");
}

TEST_F(SaveTroubleNoticeTest, ANewerVersionsSaveHasItsOwnLine) {
    // Keeps a copy of the other line, since the second engine and its scene end with the block
    // below. One engine could not show both, as a run tells the player once.
    std::string cannotWrite;
    {
        Engine other;
        other.log.SetSink({});
        other.SetSaveFile(std::make_unique<MemorySaveFile>());
        other.Save().ReportTrouble(SaveTrouble::CannotWrite, "read-only");
        other.scenes.SetBuilder([](Scene& scene, std::string&) {
            SaveTroubleNotice::AddTo(scene);
            return true;
        });
        other.scenes.LoadNow(0);
        other.RunFrame(1.0f / 60);
        cannotWrite = other.ActiveScene()->Find("SaveTroubleNotice")->GetComponent<UIText>()->Text();
    }
    engine.Save().ReportTrouble(SaveTrouble::NewerVersion, "newer");
    Seconds(0.1);
    EXPECT_NE(Shown(), "");
    EXPECT_NE(Shown(), cannotWrite);
}

}  // namespace
}  // namespace vortex
