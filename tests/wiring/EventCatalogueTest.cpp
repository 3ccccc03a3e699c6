// The event catalogue: complete, unique, and giving each event the payload form its listeners
// read.
#include "wiring/EventCatalogue.h"

#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vortex {
namespace {

TEST(EventCatalogueTest, HoldsEveryEventOnceAndFindsEachByName) {
    // The game's event table has 127 rows, our help button's event and "watch"'s.
    ASSERT_EQ(AllEvents().size(), 129u);
    std::set<std::string_view> names;
    for (const EventInfo& info : AllEvents()) {
        EXPECT_TRUE(names.insert(info.name).second) << "duplicate " << info.name;
        // Compares addresses, so FindEvent has to hand back the very entry that AllEvents holds;
        // an equal copy would fail, as would a loop variable taken by value.
        EXPECT_EQ(FindEvent(info.name), &info) << info.name;
        EXPECT_FALSE(info.name.empty());
    }
}

TEST(EventCatalogueTest, KnowsThePayloadFormOfEvents) {
    // A sample of 13 events over four forms, ten of them with a payload; the total further down
    // covers the other events.
    const struct {
        std::string_view name;
        PayloadForm form;
    } expected[] = {
        {EventName::KrajStaze, PayloadForm::IndexedDataGroup},
        {EventName::CanBallHit, PayloadForm::IndexedDataGroup},
        {EventName::HoleClosed, PayloadForm::Value},
        {EventName::LightiningHit, PayloadForm::Value},
        {EventName::PickedWorld, PayloadForm::Value},
        {EventName::PobedaNaOvomMenadzeru, PayloadForm::DataGroup},
        {EventName::SpawnPopParticles, PayloadForm::DataGroup},
        {EventName::VictoryMarkerFinished, PayloadForm::DataGroup},
        {EventName::WonPointLocation, PayloadForm::DataGroup},
        {EventName::LevelWon, PayloadForm::None},
        {EventName::ActivateShopButton, PayloadForm::None},
        {EventName::WatchedShopVideo, PayloadForm::None},
        {EventName::WatchRun, PayloadForm::Value},
    };
    for (const auto& row : expected) {
        const EventInfo* info = FindEvent(row.name);
        ASSERT_NE(info, nullptr) << row.name;
        EXPECT_EQ(info->form, row.form) << row.name;
    }

    int withPayload = 0;
    // Each comparison adds 0 or 1. With 129 events, 110 must carry nothing, so an event outside
    // the sample that gains or loses its payload still moves this total.
    for (const EventInfo& info : AllEvents()) withPayload += info.form != PayloadForm::None;
    EXPECT_EQ(withPayload, 19);
}

TEST(EventCatalogueTest, NamesMatchExactlyAndCaseSensitively) {
    EXPECT_EQ(EventName::KrajStaze, "KrajStaze");
    EXPECT_EQ(EventName::OKChangeName, "OKChangeName");
    EXPECT_EQ(EventName::OkButton, "OkButton");
    // Two failed lookups would both be null and so equal, which fails here too.
    EXPECT_NE(FindEvent("OKChangeName"), FindEvent("OkButton"));
    // Near misses: a wrong first letter case, a trailing space, an empty name and a bare prefix
    // must give null, not the closest entry.
    for (const std::string_view unknown : {"krajStaze", "KrajStaze ", "", "Kraj", "ZZZ", "A"}) {
        EXPECT_EQ(FindEvent(unknown), nullptr) << '"' << unknown << '"';
    }
}

}  // namespace
}  // namespace vortex
