// Writes the trace of a headless run: one JSON object a line for every event emitted, with the
// frame, the scaled and the real seconds since the scene started and the payload in readable form,
// and a summary line at the end.
#pragma once

#include "platform/events/Payload.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace vortex {
class Engine;
}

namespace vortex::sim {

class TraceWriter {
public:
    /// Writes to out (not owned; may be nullptr for no trace).
    explicit TraceWriter(std::FILE* out) : out_(out) {}

    /// One event line, for the state of the engine at this moment.
    void WriteEvent(const Engine& engine, std::string_view name, const Payload* payload);
    /// The closing summary line; body is the inside of a JSON object ("\"state\":\"Running\",...").
    void WriteSummary(const std::string& body);

    bool Enabled() const { return out_ != nullptr; }

private:
    std::FILE* out_;
    std::string line_;  // reused between lines
};

/// Appends a JSON string literal.
void AppendJsonString(std::string& out, std::string_view text);
/// Appends a number with up to four decimals, trailing zeros dropped ("1.5", "-0.25", "3").
void AppendJsonNumber(std::string& out, double value);
/// Appends a payload value readably: numbers, strings, [x,y,z], {"object":name,"pos":[...]}.
void AppendPayloadValue(std::string& out, const PayloadValue& value);
/// Appends a whole payload: null, a value, an array (data group) or an object (indexed group).
void AppendPayload(std::string& out, const Payload* payload);

}  // namespace vortex::sim
