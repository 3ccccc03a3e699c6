// The data that travels with an event. The bus keeps one payload per event name; an emitter fills
// it just before emitting and every listener reads it during (or after) the delivery. A payload
// has one of three forms - a single value, an ordered data group, or an indexed data group of
// (id, value) pairs - or none at all. Refilling a payload of the same form reuses its storage, so
// an event that fires every frame with small values costs no heap allocation.
#pragma once

#include "platform/math/Vector3.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vortex {

class GameObject;
class Component;

/// One typed value of a payload. Reals are float: pass 2.5f, not 2.5 (a double does not convert).
using PayloadValue = std::variant<std::monostate, int, float, bool, std::string, Vector3, GameObject*,
                                  Component*, std::vector<GameObject*>>;

/// One entry of an indexed data group as the emitter hands it over.
using IndexedValue = std::pair<std::string_view, PayloadValue>;

enum class PayloadForm { None, Value, DataGroup, IndexedDataGroup };

/// Readable name of a form ("none", "value", "data group", "indexed data group").
std::string_view PayloadFormName(PayloadForm form);

/// Readable name of the type a value holds ("int", "float", "scene object", ...).
std::string_view PayloadTypeName(const PayloadValue& value);

class Payload {
public:
    using IndexedEntry = std::pair<std::string, PayloadValue>;

    PayloadForm Form() const { return form_; }

    /// The single value; an empty value (monostate) unless Form() is Value.
    const PayloadValue& Value() const;

    /// The ordered values; empty unless Form() is DataGroup.
    const std::vector<PayloadValue>& DataGroup() const;

    /// The (id, value) pairs in the order they were set; empty unless Form() is IndexedDataGroup.
    std::span<const IndexedEntry> IndexedEntries() const;

    /// The value stored under id (the first one if an id repeats); nullptr when absent or when
    /// this is not an indexed data group.
    const PayloadValue* FindIndexed(std::string_view id) const;

    /// Makes this a single-value payload.
    void AssignValue(PayloadValue value);

    /// Makes this a data group holding a copy of values, reusing the existing storage.
    void AssignDataGroup(std::span<const PayloadValue> values);

    /// Makes this an indexed data group holding a copy of entries, reusing the existing storage.
    void AssignIndexedDataGroup(std::span<const IndexedValue> entries);

private:
    PayloadForm form_ = PayloadForm::None;
    PayloadValue value_;
    std::vector<PayloadValue> group_;
    std::vector<IndexedEntry> indexed_;
};

}  // namespace vortex
