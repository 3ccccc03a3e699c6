// The event bus contract the whole game leans on: delivery order, nested and re-entrant emits,
// payloads that outlive their emit, stop all and dispose all mid-delivery, and safe reads of
// missing or mistyped payloads.
#include "platform/events/EventBus.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace vortex {
namespace {

// Stand-ins for scene objects and components: the bus only stores and hands back the pointers.
struct FakeObjects {
    // Four slots of 16 bytes give four distinct, aligned addresses, so i must be 0 to 3. They are
    // cast to object and component pointers but hold no such objects, so a test may compare them
    // and must not dereference them.
    alignas(16) unsigned char storage[4][16] = {};
    GameObject* Object(int i) { return reinterpret_cast<GameObject*>(&storage[i]); }
    Component* AsComponent(int i) { return reinterpret_cast<Component*>(&storage[i]); }
};

// GoogleTest builds a new fixture for each test, so subscriptions, payloads and the reports
// already made do not carry over from one test to the next.
class EventBusTest : public ::testing::Test {
protected:
    EventBusTest() {
        // The sink captures this and runs whenever the bus reports. It is set in the constructor
        // body, when logLines already exists. Tests that expect silence check that logLines is
        // empty.
        bus.SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }

    EventBus bus;
    std::vector<std::string> logLines;
    std::vector<std::string> calls;
    FakeObjects fakes;
};

TEST_F(EventBusTest, HandlersRunInSubscriptionOrderOnEveryEmit) {
    bus.Subscribe("A", [this] { calls.push_back("a1"); });
    bus.Subscribe("B", [this] { calls.push_back("b1"); });
    bus.Subscribe("A", [this] { calls.push_back("a2"); });
    bus.Subscribe("A", [this] { calls.push_back("a3"); });

    bus.Emit("A");
    // The second emit shows that delivery does not use up the subscriptions.
    bus.Emit("A");

    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "a3", "a1", "a2", "a3"}));
    EXPECT_EQ(bus.SubscriberCount("A"), 3u);
    EXPECT_EQ(bus.SubscriberCount("B"), 1u);
}

TEST_F(EventBusTest, EmitWithoutSubscribersDoesNothingAndNamesAreCaseSensitive) {
    bus.Subscribe("KrajStaze", [this] { calls.push_back("end"); });
    // Set for a name without subscribers: the payload is stored all the same, and the emit below
    // does not consume it.
    bus.SetValue("Nobody", 4);

    bus.Emit("Nobody");
    bus.Emit("krajstaze");
    bus.Emit("");

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bus.GetInt("Nobody"), 4);
    EXPECT_TRUE(logLines.empty());
}

// Emit is a plain nested call: it returns after the inner handlers have run. "rewind" therefore
// falls between the two halves of the first handler, and the second LevelLost handler has to wait
// for both.
TEST_F(EventBusTest, NestedEmitCompletesBeforeTheOuterHandlerGoesOn) {
    bus.Subscribe("LevelLost", [this] {
        calls.push_back("lost:start");
        bus.Emit("LostLevelWithRewind");
        calls.push_back("lost:end");
    });
    bus.Subscribe("LevelLost", [this] { calls.push_back("lost:second"); });
    bus.Subscribe("LostLevelWithRewind", [this] { calls.push_back("rewind"); });

    bus.Emit("LevelLost");

    EXPECT_EQ(calls,
              (std::vector<std::string>{"lost:start", "rewind", "lost:end", "lost:second"}));
}

TEST_F(EventBusTest, SameEventMayBeEmittedFromItsOwnHandler) {
    int depth = 0;
    bus.Subscribe("X", [&] {
        // Copied to a local because the nested emits raise depth before this call goes on; testing
        // depth itself would read the value left by the innermost call.
        const int mine = ++depth;
        calls.push_back("first:" + std::to_string(mine));
        if (mine < 3) bus.Emit("X");
    });
    bus.Subscribe("X", [&] { calls.push_back("second"); });

    bus.Emit("X");

    // The first handler recurses at depths 1 and 2 and stops at 3. The innermost emit then reaches
    // the second handler, and the two outer emits follow as they unwind, so the three "second"
    // entries come last.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "first:2", "first:3", "second",
                                               "second", "second"}));
    // False again only when the outermost emit has returned, so the nesting was counted back to
    // zero.
    EXPECT_FALSE(bus.IsDelivering());
}

TEST_F(EventBusTest, HandlerSubscribedDuringDeliveryFirstRunsOnTheNextEmit) {
    int added = 0;
    bus.Subscribe("Start", [&] {
        calls.push_back("original");
        // Enough new handlers to grow the storage many times over while this one runs.
        for (int i = 0; i < 200; ++i) {
            bus.Subscribe("Start", [&added] { ++added; });
        }
        calls.push_back("original:after-subscribing");
    });

    bus.Emit("Start");
    // The 200 new handlers are already subscribed, but this delivery kept to those present when it
    // began.
    EXPECT_EQ(added, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"original", "original:after-subscribing"}));

    bus.Emit("Start");
    EXPECT_EQ(added, 200);
    // The original handler runs in both emits and adds 200 each time: 1 + 200 + 200 = 401. Of
    // these, the second batch has not run yet, so added stays at 200.
    EXPECT_EQ(bus.SubscriberCount("Start"), 401u);
}

TEST_F(EventBusTest, PayloadOutlivesTheEmitUntilTheNextSetForThatName) {
    // Positions carry the meaning in a data group: 0 is the vector, 1 the component, 2 the flag.
    // The typed reads below must use the same index and type.
    bus.SetDataGroup("SpawnPopParticles", {Vector3{1.0f, 0.0f, 2.0f}, fakes.AsComponent(0), true});
    bus.Emit("SpawnPopParticles");
    bus.SetValue("ChainTriggered", 2);
    bus.Emit("ChainTriggered");

    // A star event much later still finds the last pop, read from another event's handler.
    Vector3 starFrom;
    // A payload is looked up by name, not tied to the event being delivered, so this handler can
    // read one set for another event.
    bus.Subscribe("FirstStar", [&] { starFrom = bus.GetGroupVector3("SpawnPopParticles", 0); });
    bus.Emit("FirstStar");

    EXPECT_TRUE(starFrom.IsExactly(Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(bus.GetGroupComponent("SpawnPopParticles", 1), fakes.AsComponent(0));
    EXPECT_TRUE(bus.GetGroupBool("SpawnPopParticles", 2));
    EXPECT_EQ(bus.GetInt("ChainTriggered"), 2);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(EventBusTest, EachOfTenWonPointEmitsIsSeenWithItsOwnPoint) {
    std::vector<Vector3> seenByScore;
    std::vector<Vector3> seenBySecond;
    bus.Subscribe("WonPointLocation",
                  [&] { seenByScore.push_back(bus.GetGroupVector3("WonPointLocation", 0)); });
    // This handler goes through the raw group instead of the typed getter, and both must see the
    // same point. The empty check comes first because group[0] on an empty vector is undefined.
    bus.Subscribe("WonPointLocation", [&] {
        const std::vector<PayloadValue>& group = bus.GetDataGroup("WonPointLocation");
        seenBySecond.push_back(group.empty() ? Vector3{} : std::get<Vector3>(group[0]));
    });
    bus.Subscribe("LevelWon", [&] {
        for (int i = 1; i <= 10; ++i) {
            // Every pass overwrites the payload of the same name. That works because Emit returns
            // only after both handlers have read it; with delayed delivery all ten would see the
            // last point.
            bus.SetDataGroup("WonPointLocation", {Vector3{static_cast<float>(i), 0.0f, 0.0f}});
            bus.Emit("WonPointLocation");
        }
    });

    bus.Emit("LevelWon");

    ASSERT_EQ(seenByScore.size(), 10u);
    ASSERT_EQ(seenBySecond.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(seenByScore[i].x, static_cast<float>(i + 1));
        EXPECT_EQ(seenBySecond[i].x, static_cast<float>(i + 1));
    }
}

TEST_F(EventBusTest, ReplacingAPayloadLeavesCopiesTakenEarlierUntouched) {
    // Like a hit routine that takes the touched ball at delivery and works on it while a second
    // hit replaces the payload.
    std::vector<GameObject*> takenTouchedBalls;
    std::vector<PayloadValue> takenGroup;
    bus.Subscribe("CanBallHit", [&] {
        // The pointer is copied out during delivery, so a later replacement of the payload cannot
        // change what was taken.
        takenTouchedBalls.push_back(bus.GetIndexedObject("CanBallHit", "hitGameObject"));
    });

    bus.SetIndexedDataGroup("CanBallHit",
                            {{"CanBall", fakes.Object(0)}, {"hitGameObject", fakes.Object(1)}});
    bus.Emit("CanBallHit");
    bus.SetDataGroup("PobedaNaOvomMenadzeru", {1, 42.5f});
    // Assigning to a vector copies the group. Keeping a reference instead would show the refilled
    // values 2 and 7.0 after the next set.
    takenGroup = bus.GetDataGroup("PobedaNaOvomMenadzeru");

    bus.SetIndexedDataGroup("CanBallHit",
                            {{"CanBall", fakes.Object(2)}, {"hitGameObject", fakes.Object(3)}});
    bus.Emit("CanBallHit");
    bus.SetDataGroup("PobedaNaOvomMenadzeru", {2, 7.0f});

    EXPECT_EQ(takenTouchedBalls, (std::vector<GameObject*>{fakes.Object(1), fakes.Object(3)}));
    // The bus itself holds the second payload, while the copies above still hold the first.
    EXPECT_EQ(bus.GetIndexedObject("CanBallHit", "CanBall"), fakes.Object(2));
    ASSERT_EQ(takenGroup.size(), 2u);
    EXPECT_EQ(std::get<int>(takenGroup[0]), 1);
    EXPECT_EQ(std::get<float>(takenGroup[1]), 42.5f);
    EXPECT_EQ(bus.GetGroupInt("PobedaNaOvomMenadzeru", 0), 2);
    EXPECT_EQ(bus.GetGroupFloat("PobedaNaOvomMenadzeru", 1), 7.0f);
}

TEST_F(EventBusTest, RefillingAPayloadOfTheSameFormReusesItsStorage) {
    bus.SetDataGroup("SpawnPopParticles", {Vector3{1, 0, 0}, fakes.AsComponent(0), true});
    const Payload* payload = bus.FindPayload("SpawnPopParticles");
    // Remembers where the first element lives, so that a refill which allocated a new vector would
    // be noticed, even if the payload object stayed in place.
    const PayloadValue* firstElement = &bus.GetDataGroup("SpawnPopParticles")[0];

    // Same form and same number of values, which is the case where the storage is reused.
    bus.SetDataGroup("SpawnPopParticles", {Vector3{2, 0, 0}, fakes.AsComponent(1), false});

    EXPECT_EQ(bus.FindPayload("SpawnPopParticles"), payload);
    EXPECT_EQ(&bus.GetDataGroup("SpawnPopParticles")[0], firstElement);
    EXPECT_EQ(bus.GetGroupVector3("SpawnPopParticles", 0).x, 2.0f);

    // A form change is a plain replacement.
    bus.SetValue("SpawnPopParticles", 9);
    EXPECT_EQ(bus.FindPayload("SpawnPopParticles")->Form(), PayloadForm::Value);
    EXPECT_TRUE(bus.FindPayload("SpawnPopParticles")->DataGroup().empty());
}

TEST_F(EventBusTest, GroupRefilledFromItsOwnValuesKeepsThem) {
    bus.SetDataGroup("G", {1, 2.0f, std::string("a fairly long string, beyond any inline buffer")});
    // The source is the very storage being refilled. Clearing the group before copying would lose
    // the values, so the bus has to cope with an argument that aliases its own payload.
    bus.SetDataGroup("G", bus.GetDataGroup("G"));

    EXPECT_EQ(bus.GetGroupInt("G", 0), 1);
    EXPECT_EQ(std::get<std::string>(bus.GetDataGroup("G")[2]),
              "a fairly long string, beyond any inline buffer");
}

TEST_F(EventBusTest, StopAllDuringDeliveryEndsEveryDeliveryInProgress) {
    std::string capturedByStopper = "still alive after stop all";
    // text is an init-capture, a copy stored inside the closure. Reading it after the inner
    // StopAll touches the closure's own memory, which a reference to the outer string would not
    // do.
    bus.Subscribe("RestartLevel", [&, text = capturedByStopper] {
        calls.push_back("restart:1");
        bus.Emit("Inner");
        // Our own closure was removed by the inner stop all but must stay valid until we return.
        calls.push_back(text);
    });
    bus.Subscribe("RestartLevel", [&] { calls.push_back("restart:2 (removed)"); });
    bus.Subscribe("Inner", [&] {
        calls.push_back("inner:1");
        // Called two deliveries deep: it ends the Inner delivery and also the RestartLevel
        // delivery beneath it, so neither of the "(removed)" handlers runs. The two handlers
        // already started still run to their end.
        bus.StopAll();
        // The next scene subscribes while the old delivery is still on the stack.
        bus.Subscribe("RestartLevel", [&] { calls.push_back("new scene restart"); });
        bus.Subscribe("Inner", [&] { calls.push_back("new scene inner"); });
    });
    bus.Subscribe("Inner", [&] { calls.push_back("inner:2 (removed)"); });

    bus.Emit("RestartLevel");

    // The handlers subscribed after the StopAll are absent here. They count as subscribers at
    // once, but wait for an emit that starts later.
    EXPECT_EQ(calls, (std::vector<std::string>{"restart:1", "inner:1", capturedByStopper}));
    EXPECT_EQ(bus.SubscriberCount("RestartLevel"), 1u);
    EXPECT_EQ(bus.SubscriberCount("Inner"), 1u);

    calls.clear();
    bus.Emit("RestartLevel");
    bus.Emit("Inner");
    EXPECT_EQ(calls, (std::vector<std::string>{"new scene restart", "new scene inner"}));
}

TEST_F(EventBusTest, StopAllOutsideDeliveryRemovesEverySubscription) {
    bus.Subscribe("A", [this] { calls.push_back("a"); });
    bus.Subscribe("B", [this] { calls.push_back("b"); });
    bus.SetValue("A", 3);

    bus.StopAll();
    bus.Emit("A");
    bus.Emit("B");

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bus.SubscriberCount("A"), 0u);
    EXPECT_EQ(bus.GetInt("A"), 3) << "stop all leaves payloads alone";
}

TEST_F(EventBusTest, DisposeAllDiscardsEveryPayloadEvenMidDelivery) {
    bus.SetValue("HoleClosed", 2);
    bus.SetIndexedDataGroup("KrajStaze", {{"objectOnEndPath", fakes.Object(0)}, {"brojStaze", 1}});
    int seenBeforeDispose = 0;
    bus.Subscribe("MainMenuButton", [&] {
        // This is a reference into the stored payload, not a copy, so the read after DisposeAll
        // depends on the bus holding on to the old values.
        const std::vector<PayloadValue>& group = bus.GetDataGroup("PobedaNaOvomMenadzeru");
        bus.DisposeAll();
        // What we were reading is kept alive until the emit returns.
        seenBeforeDispose = std::get<int>(group[0]);
    });
    bus.SetDataGroup("PobedaNaOvomMenadzeru", {5, 1.0f});

    bus.Emit("MainMenuButton");

    // 5 is the value set before the emit, so the group could still be read after it had been
    // discarded.
    EXPECT_EQ(seenBeforeDispose, 5);
    EXPECT_EQ(bus.FindPayload("HoleClosed"), nullptr);
    EXPECT_EQ(bus.FindPayload("KrajStaze"), nullptr);
    EXPECT_EQ(bus.FindIndexed("KrajStaze", "brojStaze"), nullptr);
    // With the payload gone the getter falls back to the neutral 0 instead of the 2 set above.
    EXPECT_EQ(bus.GetInt("HoleClosed"), 0);
    EXPECT_EQ(bus.SubscriberCount("MainMenuButton"), 1u) << "dispose all leaves subscriptions";
}

TEST_F(EventBusTest, NumbersConvertBetweenIntAndFloat) {
    bus.SetValue("F", 2.9f);
    bus.SetValue("N", -2.9f);
    bus.SetValue("I", 7);
    bus.SetValue("Huge", 1e20f);
    bus.SetIndexedDataGroup("K", {{"brojStaze", 2.0f}});

    // Conversion to int cuts off toward zero: 2.9 gives 2 and -2.9 gives -2, where rounding down
    // would give -3.
    EXPECT_EQ(bus.GetInt("F"), 2);
    EXPECT_EQ(bus.GetInt("N"), -2);
    EXPECT_EQ(bus.GetFloat("I"), 7.0f);
    // 1e20 does not fit an int, and a plain cast of it is undefined in C++, so the getter is
    // expected to stop at the largest int.
    EXPECT_EQ(bus.GetInt("Huge"), 2147483647);
    EXPECT_EQ(bus.GetIndexedInt("K", "brojStaze"), 2);
    // Reading one number type as the other is a supported use, so it must not be reported like the
    // mismatches in the next table.
    EXPECT_TRUE(logLines.empty());
}

// Each row sets a payload (or not) and makes one bad read of it; the read must give the neutral
// value and report exactly one line, however often it is repeated.
TEST_F(EventBusTest, BadReadsReturnNeutralValuesAndReportOncePerName) {
    // set prepares the payload on a new bus, readIsNeutral makes the bad read and tells whether
    // the result was neutral, and reported is a piece of text that the log line must contain.
    struct Case {
        const char* what;
        std::function<void(EventBus&)> set;
        std::function<bool(EventBus&)> readIsNeutral;
        const char* reported;
    };
    // Every row uses the name E. Numbers convert among themselves, but not to bool or string: the
    // int 1 read as bool still gives false. The index row reads position 2 of a group of two, the
    // first one past the end.
    const std::vector<Case> cases = {
        {"missing payload", [](EventBus&) {}, [](EventBus& b) { return b.GetInt("E") == 0; },
         "before any payload was set"},
        {"string read as int", [](EventBus& b) { b.SetValue("E", std::string("English")); },
         [](EventBus& b) { return b.GetInt("E") == 0; }, "read as int, but it holds string"},
        {"int read as string", [](EventBus& b) { b.SetValue("E", 3); },
         [](EventBus& b) { return b.GetString("E").empty(); }, "read as string"},
        {"int read as bool", [](EventBus& b) { b.SetValue("E", 1); },
         [](EventBus& b) { return !b.GetBool("E"); }, "read as bool"},
        {"int read as scene object", [](EventBus& b) { b.SetValue("E", 1); },
         [](EventBus& b) { return b.GetObject("E") == nullptr; }, "read as scene object"},
        {"int read as object list", [](EventBus& b) { b.SetValue("E", 5); },
         [](EventBus& b) { return b.GetObjectList("E").empty(); }, "list of scene objects"},
        {"group read as single value", [](EventBus& b) { b.SetDataGroup("E", {1}); },
         [](EventBus& b) { return b.GetInt("E") == 0; }, "its payload is a data group"},
        {"single value read as group", [](EventBus& b) { b.SetValue("E", 1); },
         [](EventBus& b) { return b.GetDataGroup("E").empty(); }, "its payload is a value"},
        {"group index past the end", [](EventBus& b) { b.SetDataGroup("E", {1, 2}); },
         [](EventBus& b) { return b.GetGroupInt("E", 2) == 0; }, "[2], but it holds 2 values"},
        {"group entry of another type", [](EventBus& b) { b.SetDataGroup("E", {1}); },
         [](EventBus& b) { return b.GetGroupVector3("E", 0).IsExactly(Vector3{}); },
         "[0] read as 3-vector, but it holds int"},
        {"indexed id missing", [](EventBus& b) { b.SetIndexedDataGroup("E", {{"brojStaze", 1}}); },
         [](EventBus& b) { return b.GetIndexedInt("E", "objectOnEndPath") == 0; },
         "no id \"objectOnEndPath\""},
        {"indexed entry of another type",
         [](EventBus& b) { b.SetIndexedDataGroup("E", {{"brojStaze", 1}}); },
         [](EventBus& b) { return b.GetIndexedObject("E", "brojStaze") == nullptr; },
         "id \"brojStaze\" read as scene object"},
        {"indexed read of a plain value", [](EventBus& b) { b.SetValue("E", 1); },
         [](EventBus& b) { return b.GetIndexedString("E", "x").empty(); },
         "read as an indexed data group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bus for each row, because reports are made once per name: with a shared bus the
        // first row would silence the others, which all use E.
        EventBus fresh;
        std::vector<std::string> lines;
        fresh.SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
        c.set(fresh);

        EXPECT_TRUE(c.readIsNeutral(fresh));
        // The same read again: the value must be neutral this time too, while the line count below
        // stays at 1.
        EXPECT_TRUE(c.readIsNeutral(fresh));

        ASSERT_EQ(lines.size(), 1u);
        // The line must quote the event name, so that a report can be traced to the event it is
        // about.
        EXPECT_NE(lines[0].find("\"E\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reported), std::string::npos) << lines[0];
    }
}

TEST_F(EventBusTest, ReportsStartAfreshAfterDisposeAllAndPerName) {
    EXPECT_EQ(bus.GetInt("A"), 0);
    EXPECT_EQ(bus.GetInt("B"), 0);
    EXPECT_EQ(bus.GetInt("A"), 0);
    // Three reads but two lines: the repeated read of A is silent, and B is reported on its own.
    EXPECT_EQ(logLines.size(), 2u);

    bus.DisposeAll();
    EXPECT_EQ(bus.GetInt("A"), 0);
    // DisposeAll also forgets which names were reported, so A gives a third line.
    EXPECT_EQ(logLines.size(), 3u);
}

TEST_F(EventBusTest, FindIndexedGivesTheValueOrNullWithoutReporting) {
    bus.SetIndexedDataGroup("KrajStaze", {{"objectOnEndPath", fakes.Object(2)}, {"brojStaze", 2}});

    // Returns a pointer into the stored payload, or null when the id or the whole payload is
    // missing. Unlike the Get functions it reports nothing, so it suits a caller for whom absence
    // is normal.
    const PayloadValue* track = bus.FindIndexed("KrajStaze", "brojStaze");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(std::get<int>(*track), 2);
    EXPECT_EQ(bus.GetIndexedObject("KrajStaze", "objectOnEndPath"), fakes.Object(2));
    EXPECT_EQ(bus.FindIndexed("KrajStaze", "nothing"), nullptr);
    EXPECT_EQ(bus.FindIndexed("Unset", "brojStaze"), nullptr);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(EventBusTest, ObserverSeesEveryEmitBeforeItsHandlersWithTheStoredPayload) {
    struct Seen {
        std::string name;
        bool hadPayload;
        int value;
        std::size_t handlersRunBefore;
    };
    std::vector<Seen> seen;
    // The observer gets the name and the stored payload, or null when none was set, and runs
    // before the handlers of that emit.
    bus.SetEmitObserver([&](std::string_view name, const Payload* payload) {
        const bool isValue = payload != nullptr && payload->Form() == PayloadForm::Value;
        // The form is checked first, because std::get<int> throws when the value holds another
        // type. The -1 stands for "no single value" and differs from the values set in this test.
        const int value = isValue ? std::get<int>(payload->Value()) : -1;
        // The size of calls at this moment is the number of handler entries so far, so 0 for the
        // first emit shows that the observer came before the handler.
        seen.push_back({std::string(name), payload != nullptr, value, calls.size()});
    });
    bus.Subscribe("HoleClosed", [&] {
        calls.push_back("hole");
        bus.SetValue("HoleClosed", 99);  // the observer already saw the emitter's value
        // Emitted from inside a handler, so it is observed second, ahead of "Unheard". No payload
        // was set for it, hence hadPayload is false.
        bus.Emit("LevelWon");
    });

    bus.SetValue("HoleClosed", 1);
    bus.Emit("HoleClosed");
    bus.Emit("Unheard");

    // Three emits, three observations: the nested one counts, and so does "Unheard", which has no
    // subscribers.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].name, "HoleClosed");
    EXPECT_TRUE(seen[0].hadPayload);
    EXPECT_EQ(seen[0].value, 1);
    EXPECT_EQ(seen[0].handlersRunBefore, 0u);
    EXPECT_EQ(seen[1].name, "LevelWon");
    EXPECT_FALSE(seen[1].hadPayload);
    EXPECT_EQ(seen[2].name, "Unheard");
}

TEST_F(EventBusTest, EmptyHandlerIsRefusedWithAReport) {
    bus.Subscribe("A", EventBus::Handler{});
    bus.Emit("A");

    EXPECT_EQ(bus.SubscriberCount("A"), 0u);
    // One line in total: Subscribe reports the empty handler and stores nothing, so the emit finds
    // no handler to call and adds no report.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("empty handler"), std::string::npos);
}

}  // namespace
}  // namespace vortex
