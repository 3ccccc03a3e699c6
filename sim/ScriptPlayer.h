// Feeds a parsed input script to the engine, frame by frame: each input is handed over in the first
// frame whose real time has reached it. One pointer press and one back press fit in a frame; a
// second one due in the same frame waits for the next.
#pragma once

#include "InputScript.h"

#include <cstddef>
#include <vector>

namespace vortex {
class Engine;
}

namespace vortex::sim {

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptInput> inputs) : inputs_(std::move(inputs)) {}

    /// The engine's input step: queues what is due by the engine's real time.
    void Feed(Engine& engine);

    bool Finished() const { return next_ >= inputs_.size(); }

private:
    std::vector<ScriptInput> inputs_;
    std::size_t next_ = 0;
};

}  // namespace vortex::sim
