/*
 * Checks which components hear OnDisable when a scene unloads, and in what order. A component
 * notes its label in a journal, and the test clears the journal after setup so that only the
 * unload is recorded. Scene 1 is unloaded by a requested load, scene 3 by a direct call.
 */
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

class DisableNote : public Component {
public:
    DisableNote(std::vector<std::string>& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
    void OnDisable() override { journal_->push_back(label_); }

private:
    std::vector<std::string>* journal_;
    std::string label_;
};

TEST(SceneUnload, ActiveComponentsAreSwitchedOffInCreationOrder) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown unloads too
    Engine engine;
    engine.log.SetSink({});
    engine.scenes.SetBuilder([&](Scene& scene, std::string&) {
        // Scene 2 stays empty, so its own objects cannot add notes.
        if (scene.BuildIndex() != 1) return true;
        GameObject& parent = scene.CreateObject("Parent");
        scene.CreateObject("Other").AddComponent<DisableNote>(journal, "Other");
        scene.CreateObject("Child", "Untagged", &parent.transform()).AddComponent<DisableNote>(journal, "Child");
        // Parent is the first object made but gets its component after Child, so the expected
        // order follows the adding of components, not of objects.
        parent.AddComponent<DisableNote>(journal, "Parent");
        scene.CreateObject("Off").AddComponent<DisableNote>(journal, "Off");
        scene.CreateObject("Disabled").AddComponent<DisableNote>(journal, "Disabled").SetEnabled(false);
        return true;
    });
    ASSERT_TRUE(engine.scenes.LoadNow(1));
    engine.ActiveScene()->FindIncludingInactive("Off")->SetActive(false);
    journal.clear();

    engine.scenes.LoadScene(2);
    engine.RunFrame(1.0f / 60);
    // Inactive ones heard their OnDisable when they were switched off, and hear nothing now.
    EXPECT_EQ(journal, (std::vector<std::string>{"Other", "Child", "Parent"}));

    journal.clear();
    engine.scenes.SetBuilder([&](Scene& scene, std::string&) {
        scene.CreateObject("Last").AddComponent<DisableNote>(journal, "Last");
        return true;
    });
    ASSERT_TRUE(engine.scenes.LoadNow(3));
    engine.scenes.Unload();
    // The second call finds nothing to unload, so "Last" is noted once.
    engine.scenes.Unload();
    EXPECT_EQ(journal, (std::vector<std::string>{"Last"}));
}

}  // namespace
}  // namespace vortex
