#include "support/TestScene.h"

#include "platform/core/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

// Records every lifecycle call it receives, tagged with its own label, into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }

private:
    void Note(const char* what) { journal_->push_back(label_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string label_;
};

TEST(SceneLifecycle, BuildWakesAllObjectsInOrderAfterTheBuild) {
    std::vector<std::string> journal;
    Engine engine;
    engine.scenes.SetBuilder([&](Scene& scene, std::string&) {
        scene.CreateObject("A").AddComponent<Recorder>(journal, "A");
        journal.push_back("built A");
        scene.CreateObject("B").AddComponent<Recorder>(journal, "B");
        return true;
    });
    ASSERT_TRUE(engine.scenes.LoadNow(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"built A", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    journal.clear();
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update"}));
}

TEST(SceneLifecycle, DeactivationReachesChildrenAndStartWaitsForActivation) {
    std::vector<std::string> journal;
    test::TestScene t;
    GameObject& parent = t.scene().CreateObject("P");
    GameObject& child = t.scene().CreateObject("C", "Untagged", &parent.transform());
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal, "C");
    t.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake"}));  // inactive: no enable, no start

    journal.clear();
    parent.SetActive(true);
    t.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnEnable", "C.Start", "C.Update"}));

    journal.clear();
    parent.SetActive(false);
    child.SetActive(false);  // already inactive in the hierarchy: nothing more to hear
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnDisable"}));
}

TEST(SceneLifecycle, DisabledComponentSkipsUpdateButKeepsItsObject) {
    std::vector<std::string> journal;
    test::TestScene t;
    auto& r = t.scene().CreateObject("A").AddComponent<Recorder>(journal, "A");
    t.Frames(1);
    journal.clear();
    r.SetEnabled(false);
    t.Frames(1);
    r.SetEnabled(true);
    t.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "A.OnEnable", "A.Update"}));
}

TEST(SceneLifecycle, FindsByNameAndTagOnlyAmongActiveObjects) {
    test::TestScene t;
    GameObject& top = t.scene().CreateObject("Top", "Player");
    GameObject& hidden = t.scene().CreateObject("Hidden", "Player");
    hidden.SetActive(false);
    EXPECT_EQ(t.scene().Find("Top"), &top);
    EXPECT_EQ(t.scene().Find("Hidden"), nullptr);
    EXPECT_EQ(t.scene().FindIncludingInactive("Hidden"), &hidden);
    EXPECT_EQ(t.scene().FindAllWithTag("Player").size(), 1u);
}

TEST(SceneLifecycle, FailedBuildLeavesAnEmptySceneAndAReason) {
    Engine engine;
    engine.log.SetSink({});
    engine.scenes.SetBuilder([](Scene& scene, std::string& error) {
        scene.CreateObject("half");
        error = "track 2 has no path";
        return false;
    });
    std::string error;
    EXPECT_FALSE(engine.scenes.LoadNow(3, &error));
    EXPECT_EQ(error, "track 2 has no path");
    ASSERT_NE(engine.ActiveScene(), nullptr);
    EXPECT_TRUE(engine.ActiveScene()->Objects().empty());
    EXPECT_TRUE(engine.log.Contains("track 2 has no path"));
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    test::TestScene t;
    GameObject& parent = t.scene().CreateObject("P");
    GameObject& child = t.scene().CreateObject("C", "Untagged", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    parent.transform().SetPosition({10, 0, 5});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(child.transform().Position(), Vector3(10, 0, 3));  // +x turned by 90 about y is -z
    child.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(child.transform().Position(), Vector3(0, 0, 0));
    child.transform().SetParent(nullptr, true);
    EXPECT_EQ(child.transform().Position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace vortex
