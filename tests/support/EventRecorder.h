// Records every event the bus emits (name, frame, scaled time and a copy of the payload at that
// moment), so scenario tests can assert on sequences.
#pragma once

#include "platform/core/Engine.h"
#include "platform/events/Payload.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vortex::test {

struct RecordedEvent {
    std::string name;
    long long frame = 0;
    double time = 0.0;
    Payload payload;  // empty (form None) when nothing was stored under the name
};

class EventRecorder {
public:
    void Attach(Engine& engine) {
        engine.events.SetEmitObserver([this, &engine](std::string_view name, const Payload* payload) {
            events_.push_back({std::string(name), engine.time.SceneFrameCount(), engine.time.SceneGameTime(),
                               payload ? *payload : Payload{}});
        });
    }

    const std::vector<RecordedEvent>& All() const { return events_; }
    void Clear() { events_.clear(); }

    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                              [&](const RecordedEvent& e) { return e.name == name; }));
    }
    /// Every recorded event of that name, in order.
    std::vector<const RecordedEvent*> Of(std::string_view name) const {
        std::vector<const RecordedEvent*> found;
        for (const auto& e : events_)
            if (e.name == name) found.push_back(&e);
        return found;
    }
    /// The names in order, keeping only those in the filter (all when empty).
    std::vector<std::string> Names(std::initializer_list<std::string_view> filter = {}) const {
        std::vector<std::string> names;
        for (const auto& e : events_) {
            if (filter.size() == 0 || std::find(filter.begin(), filter.end(), e.name) != filter.end())
                names.push_back(e.name);
        }
        return names;
    }

private:
    std::vector<RecordedEvent> events_;
};

}  // namespace vortex::test
