/*
 * Formats engine events as JSON text by appending piece after piece to a string the caller owns.
 * WriteEvent fills the reused line buffer and hands it to the stream in one write; its payload
 * goes through AppendPayload, which picks the outer shape, and AppendPayloadValue, which picks the
 * form of each value. Those end in the string, number, vector and object helpers. Whatever has no
 * value, such as a null pointer or an empty payload, is written as null, so the line stays
 * complete.
 */
#include "TraceWriter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cmath>
#include <cstdio>

namespace vortex::sim {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string_view s(buf);
    // Zeros are dropped only behind a decimal point: 1.5000 becomes 1.5, and 3.0000 becomes "3."
    // and then 3.
    if (s.find('.') != std::string_view::npos) {
        while (s.back() == '0') s.remove_suffix(1);
        if (s.back() == '.') s.remove_suffix(1);
    }
    // A tiny negative value such as -0.00001 prints as -0.0000 and is trimmed to -0, which is
    // written as plain 0.
    if (s == "-0") s = "0";
    out += s;
}

namespace {

void AppendVector(std::string& out, Vector3 v) {
    out += '[';
    AppendJsonNumber(out, v.x);
    out += ',';
    AppendJsonNumber(out, v.y);
    out += ',';
    AppendJsonNumber(out, v.z);
    out += ']';
}

void AppendObject(std::string& out, const GameObject* object) {
    if (!object) {
        out += "null";
        return;
    }
    out += "{\"object\":";
    AppendJsonString(out, object->Name());
    out += ",\"pos\":";
    AppendVector(out, object->transform().Position());
    out += '}';
}

}  // namespace

// Each alternative of the variant has an overload of its own type, so a bool is written as true or
// false and not as an integer.
void AppendPayloadValue(std::string& out, const PayloadValue& value) {
    struct Visitor {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(int v) const { out += std::to_string(v); }
        // The float is widened to double, and rounding to four decimals hides the noise this adds:
        // 0.1f still prints as 0.1.
        void operator()(float v) const { AppendJsonNumber(out, v); }
        void operator()(bool v) const { out += v ? "true" : "false"; }
        void operator()(const std::string& v) const { AppendJsonString(out, v); }
        void operator()(Vector3 v) const { AppendVector(out, v); }
        void operator()(GameObject* v) const { AppendObject(out, v); }
        // A component is shown as the object it sits on; the null check comes first because
        // gameObject() needs a live component.
        void operator()(Component* v) const { AppendObject(out, v ? &v->gameObject() : nullptr); }
        void operator()(const std::vector<GameObject*>& v) const {
            out += '[';
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += ',';
                AppendObject(out, v[i]);
            }
            out += ']';
        }
    };
    std::visit(Visitor{out}, value);
}

// A missing payload and one of form None look the same in the trace, whereas an empty group still
// shows as [] or {}.
void AppendPayload(std::string& out, const Payload* payload) {
    if (!payload) {
        out += "null";
        return;
    }
    switch (payload->Form()) {
        case PayloadForm::None: out += "null"; break;
        case PayloadForm::Value: AppendPayloadValue(out, payload->Value()); break;
        case PayloadForm::DataGroup: {
            out += '[';
            const auto& group = payload->DataGroup();
            for (std::size_t i = 0; i < group.size(); ++i) {
                if (i) out += ',';
                AppendPayloadValue(out, group[i]);
            }
            out += ']';
            break;
        }
        case PayloadForm::IndexedDataGroup: {
            out += '{';
            bool first = true;
            for (const auto& [id, value] : payload->IndexedEntries()) {
                if (!first) out += ',';
                first = false;
                AppendJsonString(out, id);
                out += ':';
                AppendPayloadValue(out, value);
            }
            out += '}';
            break;
        }
    }
}

void TraceWriter::WriteEvent(const Engine& engine, std::string_view name, const Payload* payload) {
    // Without a stream the call returns before any formatting is done.
    if (!out_) return;
    line_.clear();
    line_ += "{\"frame\":";
    line_ += std::to_string(engine.time.SceneFrameCount());
    line_ += ",\"t\":";
    AppendJsonNumber(line_, engine.time.SceneGameTime());
    line_ += ",\"real\":";
    AppendJsonNumber(line_, engine.time.SceneRealTime());
    line_ += ",\"event\":";
    AppendJsonString(line_, name);
    line_ += ",\"payload\":";
    AppendPayload(line_, payload);
    line_ += "}\n";
    std::fwrite(line_.data(), 1, line_.size(), out_);
}

// The body is inserted as it stands, so it must already be valid, escaped JSON members. The flush
// pushes out this line together with any event lines still buffered.
void TraceWriter::WriteSummary(const std::string& body) {
    if (!out_) return;
    std::fprintf(out_, "{\"summary\":{%s}}\n", body.c_str());
    std::fflush(out_);
}

}  // namespace vortex::sim
