// The class-wide callback lists of the leaderboard client: a pair added twice is called twice,
// removing takes out the last equal pair only, and an invocation calls exactly the pairs listed
// when it began, whatever the handlers add or remove meanwhile.
#include "leaderboard/CallbackList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

using Calls = std::vector<std::string>;
using List = CallbackList<int>;

struct Receiver {
    std::string name;
    Calls* calls;
    List* list = nullptr;
    Receiver* other = nullptr;

    void Note(int value) { calls->push_back(name + std::to_string(value)); }
    void Shout(int value) { calls->push_back(name + "!" + std::to_string(value)); }
    // Changes the list while it is being invoked.
    void RemoveOtherAndAddSelf(int value) {
        Note(value);
        list->Remove<&Receiver::Note>(*other);
        list->Add<&Receiver::Note>(*this);
    }
};

TEST(CallbackList, AddAppendsEvenAPairAlreadyListedAndRemoveTakesTheLastEqualOne) {
    Calls calls;
    Receiver a{"a", &calls};
    Receiver b{"b", &calls};
    List list;
    list.Invoke(0);  // empty: nothing happens
    list.Add<&Receiver::Note>(a);
    list.Add<&Receiver::Shout>(a);
    list.Add<&Receiver::Note>(b);
    list.Add<&Receiver::Note>(a);
    list.Invoke(1);
    EXPECT_EQ(calls, (Calls{"a1", "a!1", "b1", "a1"}));

    calls.clear();
    list.Remove<&Receiver::Note>(a);  // the last (a, Note), not the first, and not (a, Shout)
    list.Remove<&Receiver::Note>(b);
    list.Remove<&Receiver::Note>(b);  // no longer listed: nothing happens
    list.Invoke(2);
    EXPECT_EQ(calls, (Calls{"a2", "a!2"}));
    EXPECT_EQ(list.Count<&Receiver::Note>(a), 1u);

    list.RemoveAllOf(&a);
    EXPECT_EQ(list.Count(), 0u);
}

TEST(CallbackList, AnInvocationCallsThePairsListedWhenItBeganAndNoOthers) {
    Calls calls;
    List list;
    Receiver b{"b", &calls};
    Receiver a{"a", &calls, &list, &b};
    list.Add<&Receiver::RemoveOtherAndAddSelf>(a);
    list.Add<&Receiver::Note>(b);
    list.Invoke(1);
    // b was removed by a's handler and is still called; a's new pair waits for the next invocation.
    EXPECT_EQ(calls, (Calls{"a1", "b1"}));

    calls.clear();
    list.Remove<&Receiver::RemoveOtherAndAddSelf>(a);
    list.Invoke(2);
    EXPECT_EQ(calls, (Calls{"a2"}));
}

}  // namespace
}  // namespace vortex
