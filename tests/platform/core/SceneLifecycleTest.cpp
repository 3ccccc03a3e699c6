/*
 * Checks the order in which objects and components hear their lifecycle calls, and how being
 * active passes down the hierarchy. Components write into a shared journal, which a test clears
 * after its setup, so that a comparison covers just the calls it is about. Awake, OnEnable and
 * OnDisable come straight from a build or a switch, while Start and Update need a frame to run.
 * The later tests cover lookups, a failed scene build and the transform arithmetic between parent
 * and child.
 */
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
    // Keeps a pointer to the journal, so the journal must be declared before the engine or scene
    // that owns this component.
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }

private:
    // Joins label and call, so label "A" and "Awake" become "A.Awake".
    void Note(const char* what) { journal_->push_back(label_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string label_;
};

TEST(SceneLifecycle, BuildWakesAllObjectsInOrderAfterTheBuild) {
    std::vector<std::string> journal;
    Engine engine;
    // The builder must be set before LoadNow, which runs it. The "built A" entry marks a moment
    // after A got its component, so an Awake sent during the build would show up ahead of it.
    engine.scenes.SetBuilder([&](Scene& scene, std::string&) {
        scene.CreateObject("A").AddComponent<Recorder>(journal, "A");
        journal.push_back("built A");
        scene.CreateObject("B").AddComponent<Recorder>(journal, "B");
        return true;
    });
    ASSERT_TRUE(engine.scenes.LoadNow(1));
    // Awake and OnEnable come as a pair for one object before the next object is woken, not as two
    // passes over the scene.
    EXPECT_EQ(journal, (std::vector<std::string>{"built A", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    journal.clear();
    engine.RunFrame(1.0f / 60);
    // Both Starts come before the first Update, so an Update may rely on what another component
    // set up in its Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update"}));
}

TEST(SceneLifecycle, DeactivationReachesChildrenAndStartWaitsForActivation) {
    std::vector<std::string> journal;
    test::TestScene t;
    GameObject& parent = t.scene().CreateObject("P");
    GameObject& child = t.scene().CreateObject("C", "Untagged", &parent.transform());
    // Switched off before the component is added, so the child is inactive only through its
    // parent, and its own flag is still on.
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal, "C");
    t.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake"}));  // inactive: no enable, no start

    journal.clear();
    // OnEnable is sent by this call; the Start that was held back follows in the next frame, ahead
    // of the first Update.
    parent.SetActive(true);
    t.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnEnable", "C.Start", "C.Update"}));

    journal.clear();
    parent.SetActive(false);
    child.SetActive(false);  // already inactive in the hierarchy: nothing more to hear
    // The child's own flag is off now, so switching the parent on sends it no OnEnable.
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
    // The frame spent disabled adds no Update, and enabling again does not repeat Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "A.OnEnable", "A.Update"}));
}

// Switches other components on or off from its Update, as a spawner or a despawn does mid-frame.
class Switcher : public Component {
public:
    explicit Switcher(std::vector<std::string>& journal) : journal_(&journal) {}
    // The lists are good for one Update, which empties them, so the frame after it shows the pass
    // without any switching.
    void Arm(std::vector<GameObject*> on, std::vector<GameObject*> off) {
        on_ = std::move(on);
        off_ = std::move(off);
    }
    void Update() override {
        journal_->push_back("S.Update");
        // Switching on comes before switching off, which is why both OnEnable entries precede
        // Later.OnDisable in the journal.
        for (GameObject* o : on_) o->SetActive(true);
        for (GameObject* o : off_) o->SetActive(false);
        on_.clear();
        off_.clear();
    }

private:
    std::vector<std::string>* journal_;
    std::vector<GameObject*> on_;
    std::vector<GameObject*> off_;
};

TEST(SceneLifecycle, AnUpdateThatSwitchesOthersAffectsTheRestOfTheSamePass) {
    std::vector<std::string> journal;
    test::TestScene t;
    GameObject& before = t.scene().CreateObject("Before");
    before.AddComponent<Recorder>(journal, "Before");
    // Creation order sets the order of the pass: Before, S, Later, Revived. The switcher therefore
    // has one object behind it and two still to come.
    auto& switcher = t.scene().CreateObject("S").AddComponent<Switcher>(journal);
    GameObject& later = t.scene().CreateObject("Later");
    later.AddComponent<Recorder>(journal, "Later");
    GameObject& revived = t.scene().CreateObject("Revived");
    revived.AddComponent<Recorder>(journal, "Revived");
    t.Frames(1);  // everything has started
    revived.SetActive(false);
    before.SetActive(false);
    switcher.Arm({&revived, &before}, {&later});
    // Drops the startup entries and the two OnDisable calls from the lines above.
    journal.clear();
    t.Frames(1);
    // Later is switched off before its turn; Revived, started long ago, is back in time for its
    // turn; Before's turn has passed, so it waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"S.Update", "Revived.OnEnable", "Before.OnEnable", "Later.OnDisable",
                                                 "Revived.Update"}));
    journal.clear();
    t.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Before.Update", "S.Update", "Revived.Update"}));
}

TEST(SceneLifecycle, ReparentingUnderAnInactiveObjectTakesTheChildOutOfTheHierarchy) {
    test::TestScene t;
    GameObject& hidden = t.scene().CreateObject("Hidden");
    GameObject& child = t.scene().CreateObject("Child");
    GameObject& grandChild = t.scene().CreateObject("GrandChild", "Untagged", &child.transform());
    hidden.SetActive(false);
    EXPECT_TRUE(grandChild.ActiveInHierarchy());
    // The child's own flag is untouched; it and the grandchild become inactive because an ancestor
    // is.
    child.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandChild.ActiveInHierarchy());
    hidden.SetActive(true);
    EXPECT_TRUE(grandChild.ActiveInHierarchy());
    // Once detached, the child no longer depends on Hidden, so switching that off leaves the
    // grandchild active.
    child.transform().SetParent(nullptr);
    hidden.SetActive(false);
    EXPECT_TRUE(grandChild.ActiveInHierarchy());
}

TEST(SceneLifecycle, FindsByNameAndTagOnlyAmongActiveObjects) {
    test::TestScene t;
    GameObject& top = t.scene().CreateObject("Top", "Player");
    GameObject& hidden = t.scene().CreateObject("Hidden", "Player");
    hidden.SetActive(false);
    EXPECT_EQ(t.scene().Find("Top"), &top);
    EXPECT_EQ(t.scene().Find("Hidden"), nullptr);
    EXPECT_EQ(t.scene().FindIncludingInactive("Hidden"), &hidden);
    // Two objects carry the tag, and the inactive one is left out.
    EXPECT_EQ(t.scene().FindAllWithTag("Player").size(), 1u);
}

TEST(SceneLifecycle, FailedBuildLeavesAnEmptySceneAndAReason) {
    Engine engine;
    // The sink is emptied, yet log.Contains still finds the reason below, so the log keeps its
    // lines apart from what it sends to the sink.
    engine.log.SetSink({});
    engine.scenes.SetBuilder([](Scene& scene, std::string& error) {
        // An object is made before the failure, so the empty list below shows that a half-built
        // scene is thrown away.
        scene.CreateObject("half");
        error = "track 2 has no path";
        return false;
    });
    std::string error;
    EXPECT_FALSE(engine.scenes.LoadNow(3, &error));
    EXPECT_EQ(error, "track 2 has no path");
    // A failed load still leaves an active scene, so callers do not meet a null one.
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
    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2),
    // and adding (10, 0, 5) gives (10, 0, 3).
    EXPECT_EQ(child.transform().Position(), Vector3(10, 0, 3));  // +x turned by 90 about y is -z
    // Setting a world position has to undo the parent's transform: (-10, 0, -5) turned back is (5,
    // 0, -10), and halved it gives a local position of (2.5, 0, -5).
    child.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(child.transform().Position(), Vector3(0, 0, 0));
    // The true keeps the world position. Keeping the local one instead would make the child jump
    // to (2.5, 0, -5).
    child.transform().SetParent(nullptr, true);
    EXPECT_EQ(child.transform().Position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace vortex
