/*
 * Stores one event's payload as a form tag plus three separate stores. Each Assign method fills
 * its own store and then sets the tag; the other two stores keep their old contents. The readers
 * therefore check the tag first, so leftovers from an earlier form stay hidden. Asking for a form
 * the payload does not have yields a shared empty object, an empty span or nullptr.
 */
#include "platform/events/Payload.h"

#include <functional>

namespace vortex {

namespace {

// Shared by all payloads, so a getter can return a reference even when the form does not match.
const PayloadValue kNoValue{};
const std::vector<PayloadValue> kNoGroup{};

// True when the span points into the vector's own elements (a group refilled from itself).
bool Overlaps(std::span<const PayloadValue> values, const std::vector<PayloadValue>& storage) {
    // With no elements on one side there is nothing to overwrite, and no address worth comparing.
    if (values.empty() || storage.empty()) return false;
    // std::less orders pointers into different arrays consistently; the built-in < does not
    // promise that.
    const std::less<const PayloadValue*> before;
    const PayloadValue* first = storage.data();
    const PayloadValue* last = storage.data() + storage.size();
    // A span is contiguous, so testing where it starts is enough: with four stored values, a span
    // from the third one overlaps, while one starting at the end address does not.
    return !before(values.data(), first) && before(values.data(), last);
}

}  // namespace

std::string_view PayloadFormName(PayloadForm form) {
    switch (form) {
        case PayloadForm::None: return "none";
        case PayloadForm::Value: return "value";
        case PayloadForm::DataGroup: return "data group";
        case PayloadForm::IndexedDataGroup: return "indexed data group";
    }
    return "unknown form";
}

std::string_view PayloadTypeName(const PayloadValue& value) {
    struct Namer {
        std::string_view operator()(std::monostate) const { return "nothing"; }
        std::string_view operator()(int) const { return "int"; }
        std::string_view operator()(float) const { return "float"; }
        std::string_view operator()(bool) const { return "bool"; }
        std::string_view operator()(const std::string&) const { return "string"; }
        std::string_view operator()(const Vector3&) const { return "3-vector"; }
        std::string_view operator()(GameObject*) const { return "scene object"; }
        std::string_view operator()(Component*) const { return "component"; }
        std::string_view operator()(const std::vector<GameObject*>&) const {
            return "list of scene objects";
        }
    };
    return std::visit(Namer{}, value);
}

const PayloadValue& Payload::Value() const {
    return form_ == PayloadForm::Value ? value_ : kNoValue;
}

const std::vector<PayloadValue>& Payload::DataGroup() const {
    return form_ == PayloadForm::DataGroup ? group_ : kNoGroup;
}

std::span<const Payload::IndexedEntry> Payload::IndexedEntries() const {
    if (form_ != PayloadForm::IndexedDataGroup) return {};
    return indexed_;
}

const PayloadValue* Payload::FindIndexed(std::string_view id) const {
    if (form_ != PayloadForm::IndexedDataGroup) return nullptr;
    for (const IndexedEntry& entry : indexed_) {
        if (entry.first == id) return &entry.second;
    }
    return nullptr;
}

// The parameter is a copy of its own, so even this payload's current value can be passed in.
void Payload::AssignValue(PayloadValue value) {
    value_ = std::move(value);
    form_ = PayloadForm::Value;
}

void Payload::AssignDataGroup(std::span<const PayloadValue> values) {
    if (Overlaps(values, group_)) {
        // Refilling from our own elements: copy first, assign() must not read what it overwrites.
        const std::vector<PayloadValue> copy(values.begin(), values.end());
        group_.assign(copy.begin(), copy.end());
    } else {
        // assign() copies into the existing elements and capacity: no allocation when the new
        // group is no longer than the largest one seen for this name.
        group_.assign(values.begin(), values.end());
    }
    form_ = PayloadForm::DataGroup;
}

void Payload::AssignIndexedDataGroup(std::span<const IndexedValue> entries) {
    // Entries that remain keep their string capacity for reuse; shrinking from five to three
    // destroys the last two.
    indexed_.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Copies the characters, so the caller's ids need not outlive the call.
        indexed_[i].first.assign(entries[i].first);
        indexed_[i].second = entries[i].second;
    }
    form_ = PayloadForm::IndexedDataGroup;
}

}  // namespace vortex
